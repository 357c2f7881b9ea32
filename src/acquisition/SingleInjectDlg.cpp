/*
 * Runs a modeless dialog that injects one sample. The constructor fills m_line, a sample set line,
 * and creates the window; DoDataExchange moves values between m_line and the controls and
 * validates them on the way back. OnInject then checks rights and plates, leaves baseline
 * monitoring, gets a sign-off and hands the line to the chromatography system. The chosen method
 * set can cap or fix the injection volume, and the system status can lock the fields. The window
 * deletes its own object when it is destroyed, so code that may run a message loop has to check
 * that it still exists.
 */
#include "SingleInjectDlg.h"

#include "CExpressDlgBar.h"
#include "CMainFrame.h"

#include <algorithm>
#include <base/data/Environment.h>
#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <base/data/SysObjSignOff.h>
#include <base/ui/FieldExchange.h>
#include <base/ui/SecretText.h>
#include <base/ui/SignOffDlg.h>
#include <dialogs/CNewMethSetWizard.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CSpinButtonCtrl.h>
#include <framework/ui/windows/ControlNotify.h>
#include <framework/ui/windows/MessageMap.h>
#include <iterator>
#include <model/data/InjectionVolumeRules.h>
#include <model/data/Method.h>
#include <model/data/ModelFields.h>
#include <model/data/PlatePosition.h>
#include <model/data/acquisition/CMapNameToInstMethDB.h>
#include <model/data/acquisition/ChromSys.h>
#include <model/data/acquisition/InstrumentMatch.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/runset_ids.h>
#include <resources/sampletable_ids.h>
#include <resources/singleinj_ids.h>
#include <run/CDrummelinDoc.h>
#include <run/FieldOptionDlg.h>
#include <run/ProjectRunSettings.h>
#include <run/SignOffReasons.h>
#include <run/TabSampleTableView.h>

namespace {

constexpr int kSingleInjectPrivilegeInject = 32;
constexpr int kSingleInjectPrivilegeNewMethodSet = 39;
constexpr int kSingleInjectSampleNameField = 99;
constexpr int kSingleInjectVialField = 28768;
constexpr int kSingleInjectVolumeField = 30230;
constexpr int kSingleInjectRunTimeField = SampleSetLine::kRunTimeField;
constexpr int kSingleInjectMaxCommentChars = 250;
constexpr int kSingleInjectVialSpinMax = 100;
// Sign-off object kinds: a run that also processes, and any other run.
constexpr int kSingleInjectSignProcessingRun = 2;
constexpr int kSingleInjectSignRun = 3;
constexpr int kSingleInjectSignOffCategory = 35;
constexpr int kSingleInjectLastAction = 2;

// Ties the edit controls to their field ids. DDX_Fields and enableFields both work from this
// table, so a row added here is exchanged with m_line and also takes part in the locking.
const IdMap kSingleInjectFields[] = {
    {int(IDC_SI_SAMPLE_NAME), kSingleInjectSampleNameField, 0},
    {int(IDC_SI_VIAL), kSingleInjectVialField, 0},
    {int(IDC_SI_VOLUME), kSingleInjectVolumeField, 1},
    {int(IDC_SI_RUN_TIME), kSingleInjectRunTimeField, 1},
};

// Without a current project context the answer is no, so an action guarded by this is refused
// rather than let through.
bool singleInjectUserMay(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

CString singleInjectProject()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr ? context->ProjectName() : CString();
}

CString singleInjectVialError(PlatePosition::Error error)
{
    switch (error) {
    case PlatePosition::Error::Empty:
        return Resources::string(IDS_SI_VIAL_EMPTY);
    case PlatePosition::Error::NoTower:
        return Resources::string(IDS_SI_VIAL_NO_TOWER);
    case PlatePosition::Error::UnknownPlate:
        return Resources::string(IDS_SI_VIAL_UNKNOWN_PLATE);
    case PlatePosition::Error::NotANumber:
        return Resources::string(IDS_SI_VIAL_NOT_A_NUMBER);
    default:
        return Resources::string(IDS_SI_VIAL_OUT_OF_RANGE);
    }
}

void showSingleInjectControl(CWnd& dialog, int id, bool show)
{
    if (CWnd* control = dialog.GetDlgItem(id))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The text of the selected entry, or "" without one.
CString singleInjectSelection(CWnd& dialog, int id)
{
    auto* combo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
    CString text;
    if (combo != nullptr && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(SingleInjectDlg, MDialog)
ON_BN_CLICKED(IDC_SI_INJECT, &SingleInjectDlg::OnInject)
ON_BN_CLICKED(IDC_SI_FIELD_OPTIONS, &SingleInjectDlg::OnFieldOptions)
ON_BN_CLICKED(IDC_SI_NEW_METHOD_SET, &SingleInjectDlg::OnNewMethodSet)
ON_CBN_SELENDOK(IDC_SI_FUNCTION, &SingleInjectDlg::OnFunctionChosen)
ON_CBN_SELENDOK(IDC_SI_METHOD_SET, &SingleInjectDlg::OnMethodSetChosen)
ON_CBN_SELCHANGE(IDC_SI_DEFAULT_COMMENT, &SingleInjectDlg::OnReasonChosen)
ON_CBN_DROPDOWN(IDC_SI_METHOD_SET, &SingleInjectDlg::OnMethodSetDropDown)
ON_NOTIFY(UDN_DELTAPOS, IDC_SI_VIAL_SPIN, &SingleInjectDlg::OnVialSpin)
END_MESSAGE_MAP()

SingleInjectDlg::SingleInjectDlg(CDrummelinDoc* document, CExpressDlgBar* bar)
    : MDialog(IDD_SINGLE_INJECTION, nullptr), m_document(document), m_barWindow(bar), m_bar(bar)
{
    // With a sample table open, the dialog shares its field definitions, plate layouts, syringes
    // and first vial. Without one it falls back to the general field definitions and a fixed first
    // vial, "F:1" with two towers and "1" otherwise.
    TabSampleTableView* table = document->SampleTable();
    m_fields = table != nullptr ? table->Table().GetFields() : SampleSetLine::GetFieldDefs();
    m_fields.Append(ModelFields::Field(kSingleInjectSampleNameField, &SampleSetLine::sampleName, "", "",
                                       Resources::string(IDS_SI_SAMPLE_NAME_FIELD), 30));
    if (table != nullptr) {
        m_plateLayouts = table->GetPlateLayouts();
        m_gcSyringes = table->GetGCSyrInfo();
        m_firstVial = table->FirstPlatePosition();
    } else {
        m_firstVial = document->dualTowerMode != 0 ? "F:1" : "1";
    }
    m_line.platePosition = m_firstVial;
    // A new line of the sample table starts with the same method set and run time.
    if (const CMainFrame* frame = CMainFrame::Instance()) {
        m_line.methSetName = frame->m_prefs.text1;
        m_line.runTime = frame->m_prefs.amount;
    }
    // The field's own maximum has to be saved before Create: OnInitDialog runs inside that call,
    // and applyMethodSetVolume there overwrites the maximum with the method set's limit. The
    // members of m_line set above are needed just as early, since the controls are first filled
    // from them.
    if (const FieldDef* volume = m_fields.GetDef(kSingleInjectVolumeField))
        m_defaultMaxVolume = volume->GetMax();
    Create(IDD_SINGLE_INJECTION, nullptr);
    m_password = Password();
}

// m_barWindow tells whether the bar's window still exists, and m_bar is the typed pointer to it.
// Going through this method gives null once the bar is gone, instead of a dangling pointer.
CExpressDlgBar* SingleInjectDlg::bar() const
{
    return m_barWindow.get() != nullptr ? m_bar : nullptr;
}

// The bar may meanwhile hold another dialog or none, so having an owner is not enough: the bar
// must also name this object as its single-injection dialog.
bool SingleInjectDlg::isBarsDialog() const
{
    const CExpressDlgBar* owner = bar();
    return owner != nullptr && owner->SingleInjection() == this;
}

BOOL SingleInjectDlg::OnInitDialog()
{
    if (auto* functions = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SI_FUNCTION))) {
        const std::pair<int, kw::res::StringId> injections[] = {
            {SampleSetLine::kInjectSamples, IDS_FUNCTION_INJECT_SAMPLES},
            {SampleSetLine::kInjectStandards, IDS_FUNCTION_INJECT_STANDARDS}};
        for (const auto& [value, text] : injections) {
            // The item data carries the function value, so the code that reads the choice back
            // does not depend on the list's order or on the wording of the entries.
            const int index = functions->AddString(Resources::string(text));
            functions->SetItemData(index, DWORD_PTR(value));
            if (value == m_line.function)
                functions->SetCurSel(index);
        }
        if (functions->GetCurSel() < 0)
            functions->SetCurSel(0);
    }
    if (auto* vialSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SI_VIAL_SPIN)))
        vialSpin->SetRange32(0, kSingleInjectVialSpinMax);
    // The list has to be filled before the base class runs the first data exchange, because that
    // exchange selects m_line's method set in it.
    fillMethodSets();
    if (CWnd* newSet = GetDlgItem(IDC_SI_NEW_METHOD_SET))
        newSet->EnableWindow(singleInjectUserMay(kSingleInjectPrivilegeNewMethodSet));
    MDialog::OnInitDialog();
    // The frame's default volume is meant for the first load alone. With the flag left on, a later
    // UpdateData(FALSE), such as the one in advanceVial, would overwrite the volume the user
    // entered.
    m_loadDefaultVolume = false;
    CenterWindow();
    // This reads the volume edit, so it follows the first exchange. The stored entries come after
    // it and replace the defaults where the project has some.
    applyMethodSetVolume(m_line.methSetName);
    restorePrefs();
    // The edition asks for no comment or password here.
    m_commentShown = !Environment::IsTolvane2();
    for (const int id : {int(IDC_SI_COMMENT), int(IDC_SI_COMMENT_LABEL), int(IDC_SI_DEFAULT_COMMENT),
                         int(IDC_SI_DEFAULT_COMMENT_LABEL), int(IDC_SI_PASSWORD), int(IDC_SI_PASSWORD_LABEL)})
        showSingleInjectControl(*this, id, m_commentShown);
    if (auto* reasons = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SI_DEFAULT_COMMENT));
        reasons && m_commentShown)
        FillSignOffReasons(*reasons);
    showSingleInjectControl(*this, IDC_SI_HINT, !m_commentShown);
    SetWindowText(Resources::string(IDS_SI_TITLE));
    UpdateFromStatus();
    return TRUE;
}

void SingleInjectDlg::fillMethodSets()
{
    auto* sets = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SI_METHOD_SET));
    if (sets == nullptr)
        return;
    const CString selected = singleInjectSelection(*this, IDC_SI_METHOD_SET);
    sets->ResetContent();
    std::vector<CString> names;
    Method::Names(Method::kMethodSet, names);
    for (const CString& name : names)
        sets->AddString(name);
    // A set that has disappeared from the project is not found, and the -1 that FindStringExact
    // returns then clears the selection.
    if (!selected.IsEmpty())
        sets->SetCurSel(sets->FindStringExact(-1, selected));
}

void SingleInjectDlg::OnReasonChosen()
{
    // A reason picked from the list becomes the comment, which the user may still change.
    const CString reason = singleInjectSelection(*this, IDC_SI_DEFAULT_COMMENT);
    if (!reason.IsEmpty())
        SetDlgItemText(IDC_SI_COMMENT, reason);
}

// The list is read again each time it is opened, so method sets made elsewhere in the meantime
// show up. The current choice survives the refill if it still exists.
void SingleInjectDlg::OnMethodSetDropDown()
{
    m_document->LoadMethodCompatibility();
    fillMethodSets();
}

// Runs in both directions: loading fills the controls from m_line, saving reads them back and
// validates. A failed check first names its control with a Prepare call, so that the focus returns
// there, then shows its message and calls Fail, which leaves the function by exception and makes
// UpdateData return FALSE. Members copied before that point keep their new values.
void SingleInjectDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate && m_loadDefaultVolume)
        if (const CMainFrame* frame = CMainFrame::Instance())
            m_line.injVolume = frame->m_defaultInjectionVolume;
    // The checks below read m_line rather than the controls, so this has to come before them.
    DDX_Fields(pDX, &m_line, m_fields, kSingleInjectFields);
    if (pDX->m_bSaveAndValidate && runTimeNotAfterDataStart()) {
        pDX->PrepareEditCtrl(IDC_SI_RUN_TIME);
        AfxMessageBox(IDS_SI_RUN_TIME_NOT_AFTER_START, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    VekDDX_Combo(pDX, IDC_SI_METHOD_SET, m_line.methSetName);
    if (pDX->m_bSaveAndValidate && m_line.methSetName.IsEmpty()) {
        pDX->PrepareCtrl(IDC_SI_METHOD_SET);
        AfxMessageBox(IDS_SI_NO_METHOD_SET);
        pDX->Fail();
    }
    if (pDX->m_bSaveAndValidate && !gcVolumeValid(m_line.injVolume)) {
        pDX->PrepareEditCtrl(IDC_SI_VOLUME);
        AfxMessageBox(Resources::format(IDS_SI_GC_VOLUME_INVALID, gcValidVolumes()),
                      MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    // Tower letters are put in upper case before the position is parsed, and the edit is updated
    // to match, so "f:1" becomes "F:1".
    if (pDX->m_bSaveAndValidate && m_document->dualTowerMode != 0) {
        m_line.platePosition.MakeUpper();
        SetDlgItemText(IDC_SI_VIAL, m_line.platePosition);
    }
    PlatePosition vial = position();
    PlatePosition::Error error = PlatePosition::Error::None;
    // A position that does not parse stops a save but not a load, so a dialog can still open on
    // such a line. Parse runs in both directions because the normalising step below needs its
    // result.
    if (!vial.Parse(m_line.platePosition, &error) && pDX->m_bSaveAndValidate) {
        pDX->PrepareEditCtrl(IDC_SI_VIAL);
        AfxMessageBox(Resources::format(IDS_SI_VIAL_INVALID, singleInjectVialError(error)),
                      MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    // The parsed position is written back in its standard form to both the line and the edit, so
    // that the two agree on what will be injected.
    if (CString normalised; vial.Format(normalised) && normalised != m_line.platePosition) {
        m_line.platePosition = normalised;
        SetDlgItemText(IDC_SI_VIAL, normalised);
    }
    if (pDX->m_bSaveAndValidate) {
        auto* functions = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SI_FUNCTION));
        if (functions != nullptr && functions->GetCurSel() >= 0)
            m_line.function = int(functions->GetItemData(functions->GetCurSel()));
    }
    DDX_Text(pDX, IDC_SI_COMMENT, m_comment);
    DDV_MaxChars(pDX, m_comment, kSingleInjectMaxCommentChars);
    if (pDX->m_bSaveAndValidate && m_commentShown)
        TakePasswordFromEdit(GetDlgItem(IDC_SI_PASSWORD), m_password);
}

// The check applies when both fields are defined and hold data; if either is missing there is
// nothing to compare. Equal times are refused as well: a run time of 5 with a data start of 5
// fails, while 5 with 4.9 passes.
bool SingleInjectDlg::runTimeNotAfterDataStart() const
{
    const auto holds = [this](int field) {
        return m_fields.GetDef(field) != nullptr && m_line.FieldHasData(field);
    };
    return holds(SampleSetLine::kRunTimeField) && holds(SampleSetLine::kDataStartField) &&
           m_line.runTime <= m_line.dataStart;
}

// One nonzero entry among the document's injector kinds is enough to bring in the syringe rules.
// When they are all zero this check accepts whatever volume it is given, and the field's own
// limits are left to the field exchange.
bool SingleInjectDlg::gcVolumeValid(double volume) const
{
    const std::uint8_t* kinds = m_document->gcInjectorKinds;
    const bool gcInjector = std::any_of(kinds, kinds + std::size(m_document->gcInjectorKinds),
                                        [](std::uint8_t kind) { return kind != 0; });
    return !gcInjector || SampleSetLineRules::CheckGCInjectionVolume(volume, m_line, m_gcSyringes);
}

// Joins the volumes the syringe rules allow for this line into the text of the error message. The
// field's own formatting is used so that the numbers look as they do in the edit; without the
// field, %g turns 0.5, 1 and 2 into "0.5, 1, 2".
CString SingleInjectDlg::gcValidVolumes() const
{
    const FieldDef* volumeField = m_fields.GetDef(kSingleInjectVolumeField);
    CString list;
    for (const double volume : SampleSetLineRules::ListGCValidVolumes(m_line, m_gcSyringes)) {
        if (!list.IsEmpty())
            list += ", ";
        CString text;
        if (volumeField != nullptr)
            text = volumeField->DoubleToString(volume);
        else
            text.Format("%g", volume);
        list += text;
    }
    return list;
}

void SingleInjectDlg::restorePrefs()
{
    CString sampleName, function, methodSet, vial, volume, runTime;
    int32_t advance = 0, keepOpen = 0;
    // The archive has no field names, so the reading order is the format: six strings, then two
    // 32-bit flags, exactly as storePrefs writes them. A change to one side needs the same change
    // on the other. If loading fails, the dialog keeps the defaults it already shows.
    const bool found = Pref::Load(singleInjectProject(), kPrefName, [&](CArchive& ar) {
                           CString texts[6];
                           int32_t checks[2] = {};
                           for (CString& text : texts)
                               ar >> text;
                           ar >> checks[0] >> checks[1];
                           sampleName = texts[0];
                           function = texts[1];
                           methodSet = texts[2];
                           vial = texts[3];
                           volume = texts[4];
                           runTime = texts[5];
                           advance = checks[0];
                           keepOpen = checks[1];
                       }) == 0;
    if (!found)
        return;
    SetDlgItemText(IDC_SI_SAMPLE_NAME, sampleName);
    if (auto* functions = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SI_FUNCTION)); functions != nullptr) {
        functions->SelectString(-1, function);
        // Selecting an entry from code sends no notification, so the handler is called directly to
        // bring m_line.function up to date.
        OnFunctionChosen();
    }
    if (auto* sets = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SI_METHOD_SET)))
        sets->SelectString(-1, methodSet);
    // The limit of the restored method set has to be known before the volume is restored below,
    // because this call decides m_volumeFixed. A fixed volume must not be replaced by the stored
    // text.
    applyMethodSetVolume(methodSet);
    PlatePosition restored = position();
    // A stored vial may no longer fit the present plates or tower mode; the first vial then takes
    // its place.
    if (!restored.Parse(vial))
        restored.Parse(m_firstVial);
    showVial(restored);
    if (m_volumeFixed == 0 && gcVolumeValid(m_line.injVolume))
        SetDlgItemText(IDC_SI_VOLUME, volume);
    SetDlgItemText(IDC_SI_RUN_TIME, runTime);
    CheckDlgButton(IDC_SI_ADVANCE_VIAL, advance != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SI_KEEP_OPEN, keepOpen != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void SingleInjectDlg::storePrefs()
{
    std::unique_ptr<CArchive> archive = Pref::CreateArchive();
    CString texts[6];
    GetDlgItemText(IDC_SI_SAMPLE_NAME, texts[0]);
    texts[1] = singleInjectSelection(*this, IDC_SI_FUNCTION);
    texts[2] = singleInjectSelection(*this, IDC_SI_METHOD_SET);
    GetDlgItemText(IDC_SI_VIAL, texts[3]);
    GetDlgItemText(IDC_SI_VOLUME, texts[4]);
    GetDlgItemText(IDC_SI_RUN_TIME, texts[5]);
    for (const CString& text : texts)
        *archive << text;
    *archive << int32_t(IsDlgButtonChecked(IDC_SI_ADVANCE_VIAL) == BST_CHECKED ? 1 : 0)
             << int32_t(IsDlgButtonChecked(IDC_SI_KEEP_OPEN) == BST_CHECKED ? 1 : 0);
    Pref::StorePref(singleInjectProject(), kPrefName, *archive);
}

void SingleInjectDlg::OnFunctionChosen()
{
    auto* functions = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SI_FUNCTION));
    if (functions != nullptr && functions->GetCurSel() >= 0)
        m_line.function = int(functions->GetItemData(functions->GetCurSel()));
    enableFields();
}

void SingleInjectDlg::OnMethodSetChosen()
{
    // Another method set starts again from the frame's default volume, within its own limits.
    if (const CMainFrame* frame = CMainFrame::Instance())
        if (const FieldDef* volume = m_fields.GetDef(kSingleInjectVolumeField))
            SetDlgItemText(IDC_SI_VOLUME, volume->DoubleToString(frame->m_defaultInjectionVolume));
    applyMethodSetVolume(singleInjectSelection(*this, IDC_SI_METHOD_SET));
}

// Works out the volume limit for a method set and brings the edit in line with it. If the set
// gives 20 and the edit holds 50, the field's maximum becomes 20 and the edit shows 20; an entry
// of 10 stays. A fixed volume of 20 also replaces the 10, goes straight into m_line and makes the
// field read-only.
void SingleInjectDlg::applyMethodSetVolume(const CString& methodSetName)
{
    FieldDef* volumeField = nullptr;
    if (const int index = m_fields.Find(kSingleInjectVolumeField); index >= 0)
        volumeField = &m_fields[size_t(index)];
    if (volumeField == nullptr)
        return;
    CString text;
    GetDlgItemText(IDC_SI_VOLUME, text);
    double typed = 0.0;
    CString message;
    if (!text.IsEmpty() && !volumeField->StringToDouble(text, typed, message))
        typed = 0.0;
    float volume = 0.0f;
    bool fixed = false;
    // Starting from the saved maximum drops the limit of the method set chosen before; a set
    // without a volume of its own gets the field's full range back.
    double limit = m_defaultMaxVolume;
    m_volumeFixed = 0;
    if (m_document->GetProxyInjectionVolume(methodSetName, volume, fixed)) {
        limit = volume;
        if (fixed) {
            m_line.injVolume = volume;
            m_volumeFixed = 1;
            SetDlgItemText(IDC_SI_VOLUME, volumeField->DoubleToString(volume));
        }
    }
    volumeField->SetMax(limit);
    // A limit at or below the field's minimum would leave no usable range, so the typed text is
    // not cut down to it.
    const bool limited = volumeField->GetMin() < limit;
    if (m_volumeFixed == 0 && limited && limit < typed)
        SetDlgItemText(IDC_SI_VOLUME, volumeField->DoubleToString(limit));
    enableFields();
}

// The lock outranks the fixed volume: while it is on, the mapped fields are read-only, and
// otherwise just a fixed volume is. The two combo boxes are not in the field table, so they are
// switched separately.
void SingleInjectDlg::enableFields()
{
    FieldsEnable(this, kSingleInjectFields, std::size(kSingleInjectFields), [this](int fieldId) {
        if (m_fieldsLocked != 0)
            return int(FieldStateReadOnly);
        if (fieldId == kSingleInjectVolumeField && m_volumeFixed != 0)
            return int(FieldStateReadOnly);
        return int(FieldStateEdit);
    });
    for (const int id : {int(IDC_SI_METHOD_SET), int(IDC_SI_FUNCTION)})
        if (CWnd* combo = GetDlgItem(id))
            combo->EnableWindow(m_fieldsLocked == 0);
}

void SingleInjectDlg::UpdateFromStatus()
{
    if (CWnd* inject = GetDlgItem(IDC_SI_INJECT))
        inject->EnableWindow(InjectAllowed());
    // Three cases: no status locks the fields, a status in another run state unlocks them, and a
    // single injection in progress leaves the lock as it was. The state is kept in m_fieldsLocked,
    // so enableFields gives the same result when a method set or function change calls it later.
    if (!m_document->lastStatus)
        m_fieldsLocked = 1;
    else if (m_document->lastStatus->runState != SystemStatus::kSingleInjection)
        m_fieldsLocked = 0;
    enableFields();
}

// The bar decides for the dialog it owns. A dialog without that tie falls back to the user's
// privilege alone, which OnInject checks again in either case.
bool SingleInjectDlg::InjectAllowed() const
{
    if (isBarsDialog())
        return bar()->SingleInjectionAllowed(true);
    return singleInjectUserMay(kSingleInjectPrivilegeInject);
}

PlatePosition SingleInjectDlg::position() const
{
    return PlatePosition(&m_plateLayouts, m_document->vialLimit, m_document->dualTowerMode != 0);
}

// Steps from the first vial to the last by subtracting a negative number. With a Count() of 48, 1
// - 48 is -47, and subtracting that moves 47 places on. If the first vial does not parse, the
// position is returned without a step, and callers check vial() before using it.
PlatePosition SingleInjectDlg::lastVial() const
{
    PlatePosition last = position();
    if (last.Parse(m_firstVial))
        last -= 1 - last.Count();
    return last;
}

void SingleInjectDlg::showVial(const PlatePosition& position)
{
    CString text;
    if (position.Format(text))
        SetDlgItemText(IDC_SI_VIAL, text);
}

void SingleInjectDlg::OnVialSpin(NMHDR* header, LRESULT* result)
{
    const auto* spin = reinterpret_cast<const NMUPDOWN*>(header);
    CString text;
    GetDlgItemText(IDC_SI_VIAL, text);
    PlatePosition spun = position();
    const bool back = spin->iDelta <= 0;
    if (spun.Parse(text)) {
        if (back)
            spun -= 1;
        else
            spun += 1;
    } else {
        // From a text that names no vial, down goes to the last vial and up to the first.
        spun = lastVial();
        if (!back)
            spun.Parse(m_firstVial);
    }
    // A step that leaves no vial above 0 beeps and keeps the text as it is. The result of 1 set
    // afterwards tells the spin control not to move its own position, since the vial in the edit
    // is what counts.
    if (spun.vial() <= 0)
        MessageBeep(MB_OK);
    else
        showVial(spun);
    *result = 1;
}

void SingleInjectDlg::OnFieldOptions()
{
    // The proxy stays empty when the method set brings no volume of its own, which keeps that case
    // apart from a volume of 0.
    std::optional<ProxyVolume> proxy;
    float volume = 0.0f;
    bool fixed = false;
    if (m_document->GetProxyInjectionVolume(m_line.methSetName, volume, fixed))
        proxy = ProxyVolume{volume, fixed};
    FieldOptionDlg options(m_fields, m_line, InjectionVolumeRules::InjectorInfoHasData(m_line, proxy),
                           m_fieldsLocked != 0, this);
    options.DoModal();
}

void SingleInjectDlg::OnNewMethodSet()
{
    if (!singleInjectUserMay(kSingleInjectPrivilegeNewMethodSet))
        return;
    CNewMethSetWizard wizard(this, m_document->defaults.filteredMethods);
    if (wizard.DoModal() != ID_WIZFINISH)
        return;
    const CString name = wizard.NewMethodSet().GetName();
    // The wizard's method set is released from editing once its name has been taken. The
    // compatibility data and the list are then refreshed before the choice, because
    // ChooseMethodSet looks the name up in the list and does nothing if it is not there.
    wizard.NewMethodSet().UnMarkForEdit();
    m_document->LoadMethodCompatibility();
    fillMethodSets();
    ChooseMethodSet(name);
}

void SingleInjectDlg::ChooseMethodSet(const CString& name)
{
    auto* sets = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SI_METHOD_SET));
    if (sets == nullptr)
        return;
    if (const int index = sets->FindStringExact(-1, name); index >= 0) {
        sets->SetCurSel(index);
        // SetCurSel sends no notification, so the handler is called here; without it the volume
        // would keep the limit of the previous method set.
        OnMethodSetChosen();
    }
}

bool SingleInjectDlg::signOff(SysObjSignOff& signOff)
{
    int runMode = 0;
    int suitabilityMode = 0;
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->m_wndModeBar.GetModes(runMode, suitabilityMode);
    // The processing kind needs both the project's processSignature setting and a nonzero run
    // mode. Both modes start at 0, so without a main frame the plain run kind is used.
    const int objectType = ProjectRunSettings::Current().processSignature != 0 && runMode != 0
                               ? kSingleInjectSignProcessingRun
                               : kSingleInjectSignRun;
    int answer = SysObjSignOff::Proceed;
    if (m_commentShown) {
        m_password.Encrypt();
        answer =
            signOff.PromptForSignoffIfNeeded(objectType, m_password, m_comment, m_failedSignOffs, CString());
    } else {
        answer =
            signOff.PromptForSignoffIfNeeded(objectType, kSingleInjectSignOffCategory, CString(), CString());
        if (answer == SysObjSignOff::WrongPassword)
            ++m_failedSignOffs;
    }
    // A comment given during sign-off takes precedence over the one typed in the dialog. inject()
    // passes the result on, so signOff has to run first.
    m_signOffComment = signOff.GetATComment().IsEmpty() ? m_comment : signOff.GetATComment();
    return answer == SysObjSignOff::Proceed;
}

bool SingleInjectDlg::inject(SysObjSignOff& signOff)
{
    if (!UpdateData(TRUE))
        return false;
    CMapNameToInstMethDB methods;
    InstrumentMatches matches;
    quint32 instMethId = 0;
    // The order matters: preparation fills the instrument matches and the method id that Inject
    // receives, and the system defaults are updated for the line once preparation has succeeded. A
    // failure at either step, or no connected system, ends here before anything is sent.
    if (!m_document->PrepareSingleInjection(m_line, methods, matches, instMethId) ||
        !m_document->UpdateSystemDefaultsForLine(m_line) || !m_document->chromSys)
        return false;
    // The system stores the signature with the sample set the injection makes; a refused one keeps none.
    const int code =
        m_document->chromSys->Inject(m_line, matches, instMethId, m_signOffComment, signOff.Pending());
    if (code != 0) {
        // A refused injection changes nothing the user set up: no vial advance, no last action.
        m_document->ReportSystemError(code);
        return false;
    }
    return true;
}

void SingleInjectDlg::OnInject()
{
    // The button's enabling is not the only way here.
    if (!singleInjectUserMay(kSingleInjectPrivilegeInject) || !UpdateData(TRUE))
        return;
    // The table may have changed since the dialog opened, so its layouts and syringes are fetched
    // again. inject() validates once more through UpdateData and then works with these.
    if (const TabSampleTableView* table = m_document->SampleTable()) {
        m_plateLayouts = table->GetPlateLayouts();
        m_gcSyringes = table->GetGCSyrInfo();
    }
    if (m_document->platesRequired != 0) {
        std::vector<CString> plates;
        for (const PlateLayout& layout : m_plateLayouts)
            plates.push_back(layout.plate.name);
        if (const unsigned int refusal = CDrummelinDoc::PlateRefusal(plates); refusal != 0) {
            AfxMessageBox(kw::res::StringId(refusal));
            return;
        }
    }
    // Destroying the window deletes this object, so after a call that can run a message loop no
    // member may be touched until the guard has been asked. It is asked again between the sign-off
    // prompt and inject().
    CWnd::Guard self(this);
    if (isBarsDialog() && !bar()->ExitBaselineMonitoring())
        return;
    if (self.get() == nullptr)
        return; // the wait's message loop closed the window
    // A system already in the single-injection state just needs the start command. The line is not
    // prepared or signed again on this path; both happen on the other one.
    if (m_document->lastStatus && m_document->lastStatus->runState == SystemStatus::kSingleInjection) {
        if (!m_document->chromSys)
            return;
        if (const int code = m_document->chromSys->StartInject(); code != 0) {
            m_document->ReportSystemError(code);
            return;
        }
    } else {
        SysObjSignOff signature;
        if (!signOff(signature) || self.get() == nullptr || !inject(signature))
            return;
    }
    // From here on the injection has been accepted. The vial moves on before storePrefs runs, so
    // the project remembers the next vial rather than the one just used.
    advanceVial();
    m_document->chromProjectName = singleInjectProject();
    m_document->StoreChromProjectName();
    storePrefs();
    CDrummelinDoc::RecordLastAction(kSingleInjectLastAction, CString());
    if (CExpressDlgBar* owner = bar())
        owner->ShowScrollingPlot(owner->SavedScrolling());
    // Closing comes last because OnCancel destroys the window and with it this object.
    if (IsDlgButtonChecked(IDC_SI_KEEP_OPEN) != BST_CHECKED)
        OnCancel();
}

void SingleInjectDlg::advanceVial()
{
    if (IsDlgButtonChecked(IDC_SI_ADVANCE_VIAL) != BST_CHECKED)
        return;
    PlatePosition next = position();
    if (next.Parse(m_line.platePosition))
        next += 1;
    else
        next = lastVial();
    CString text;
    // If the step gives no vial above 0 or one that cannot be formatted, the line keeps its vial.
    // Otherwise the new vial goes into m_line first, since UpdateData(FALSE) refills the controls
    // from there.
    if (next.vial() > 0 && next.Format(text)) {
        m_line.platePosition = text;
        UpdateData(FALSE);
    }
}

void SingleInjectDlg::OnCancel()
{
    DestroyWindow();
}

// The last message of the window ends here with the object deleting itself, so the dialog has to
// be created with new. The bar is told before that, and just when it still holds this dialog, so
// that a newer one in its place is not dropped.
void SingleInjectDlg::PostNcDestroy()
{
    // However the window went, its bar must not keep it.
    if (isBarsDialog())
        bar()->SingleInjectionClosed();
    delete this;
}
