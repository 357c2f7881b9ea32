/*
 * Lets the user fill in one SampleSetWizardTemplate and closes only when the answers can be turned
 * into lines. OnInitDialog fills the lists, DoDataExchange carries values between the controls and
 * m_template, and OnFinish reads, checks and, in template mode, stores them. The check builds the
 * lines once and throws them away; the caller gets its own through MakeSampleSet. Presets must be
 * in place before DoModal, because the controls are filled from m_template when the dialog opens.
 */
#include "CSampleSetWizard.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>
#include <resources/common_ids.h>
#include <resources/wizard_ids.h>
#include <vector>

BEGIN_MESSAGE_MAP(CSampleSetWizard, MDialog)
ON_BN_CLICKED(ID_WIZFINISH, &CSampleSetWizard::OnFinish)
END_MESSAGE_MAP()

namespace {
// These bound what may be typed; whether that many vials fit is decided later, in answersUsable.
constexpr int kMostVialsAsked = 9999;
constexpr int kMostInjectionsPerVial = 99;
} // namespace

CSampleSetWizard::CSampleSetWizard(CWnd* parent, int templateMode)
    : MDialog(IDD_SAMPLE_SET_WIZARD, parent), m_templateMode(templateMode)
{
}

// Call this after SetTemplate, which replaces the whole template and with it the name set here,
// while the fixed flag stays.
void CSampleSetWizard::SetMethodSetName(const CString& name)
{
    m_template.methodSetName = name;
    m_methodSetFixed = true;
}

BOOL CSampleSetWizard::OnInitDialog()
{
    if (auto* sets = dynamic_cast<CComboBox*>(GetDlgItem(IDC_WIZARD_METHOD_SET))) {
        std::vector<CString> names;
        Method::Names(Method::kMethodSet, names);
        // The fixed name becomes the only entry without being looked up among the stored names, so
        // the exchange finds it to select.
        if (m_methodSetFixed && !m_template.methodSetName.IsEmpty())
            names = {m_template.methodSetName};
        for (const CString& name : names)
            sets->AddString(name);
        sets->EnableWindow(!m_methodSetFixed);
    }
    // The order matters: DDX_CBIndex keeps the list position as runMode, so in an unsorted list
    // acquire is 0, process 1 and print 2.
    if (auto* modes = dynamic_cast<CComboBox*>(GetDlgItem(IDC_WIZARD_RUN_MODE))) {
        for (const auto mode : {IDS_RUN_MODE_ACQUIRE, IDS_RUN_MODE_PROCESS, IDS_RUN_MODE_PRINT})
            modes->AddString(Resources::string(mode));
    }
    // Only a template is stored under a name.
    for (const int id : {int(IDC_WIZARD_NAME_LABEL), int(IDC_WIZARD_NAME)}) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(IsTemplateMode() ? SW_SHOW : SW_HIDE);
    }
    // The name and both lists have to be ready here, since the base call runs the first data
    // exchange, which selects entries by text and position.
    m_name = m_template.GetName();
    MDialog::OnInitDialog();
    if (CWnd* first = GetDlgItem(IsTemplateMode() ? int(IDC_WIZARD_NAME) : int(IDC_WIZARD_SAMPLES))) {
        GotoDlgCtrl(first);
        // FALSE tells the dialog manager that the focus has already been placed.
        return FALSE;
    }
    return TRUE;
}

void CSampleSetWizard::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    SampleSetWizardTemplate& t = m_template;
    if (IsTemplateMode())
        DDX_Text(pDX, IDC_WIZARD_NAME, m_name);
    DDX_CBStringExact(pDX, IDC_WIZARD_METHOD_SET, t.methodSetName);
    DDX_Text(pDX, IDC_WIZARD_SAMPLES, t.samples);
    // Each range check directly follows its own transfer, because a failed check returns the focus
    // to the control exchanged last. Zero samples pass, as a set may hold standards only;
    // answersUsable refuses zero of both.
    DDV_MinMaxInt(pDX, t.samples, 0, kMostVialsAsked);
    DDX_Text(pDX, IDC_WIZARD_SAMPLE_INJECTIONS, t.sampleInjections);
    DDV_MinMaxInt(pDX, t.sampleInjections, 1, kMostInjectionsPerVial);
    DDX_Text(pDX, IDC_WIZARD_STANDARDS, t.standards);
    DDV_MinMaxInt(pDX, t.standards, 0, kMostVialsAsked);
    DDX_Text(pDX, IDC_WIZARD_STANDARD_INJECTIONS, t.standardInjections);
    DDV_MinMaxInt(pDX, t.standardInjections, 1, kMostInjectionsPerVial);
    DDX_Text(pDX, IDC_WIZARD_FIRST_VIAL, t.firstVial);
    DDX_Text(pDX, IDC_WIZARD_RUN_TIME, t.lineRunTime);
    DDV_MinMaxDouble(pDX, t.lineRunTime, 0.0, 655.9);
    DDX_Text(pDX, IDC_WIZARD_INJ_VOLUME, t.lineInjVolume);
    DDV_MinMaxDouble(pDX, t.lineInjVolume, 0.0, 5000.0);
    DDX_CBIndex(pDX, IDC_WIZARD_RUN_MODE, t.runMode);
    // DDX_Check works on an int, so the bool goes through one in both directions.
    int askAmounts = t.askAmounts ? 1 : 0;
    DDX_Check(pDX, IDC_WIZARD_ASK_AMOUNTS, askAmounts);
    t.askAmounts = askAmounts != 0;
}

bool CSampleSetWizard::answersUsable()
{
    const SampleSetWizardTemplate& t = m_template;
    auto refuse = [this](int control, const CString& text) {
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* where = GetDlgItem(control))
            GotoDlgCtrl(where);
        return false;
    };
    if (t.VialsNeeded() == 0)
        return refuse(IDC_WIZARD_SAMPLES, Resources::string(IDS_WIZARD_NOTHING));
    // A template may leave the method set to the wizard run that uses it; lines may not.
    if (!IsTemplateMode() && t.methodSetName.IsEmpty())
        return refuse(IDC_WIZARD_METHOD_SET, Resources::string(IDS_WIZARD_METHOD_SET_MISSING));
    if (!t.MakeSampleSet(t.vialLimit)) {
        // Tells the two causes apart with a smaller trial. For 40 samples and 10 standards the
        // copy asks for 1 and 0 from the same first vial: if that fails too, the vial is named as
        // the cause, otherwise the count is.
        SampleSetWizardTemplate firstOnly = t;
        firstOnly.samples = 1;
        firstOnly.standards = 0;
        if (!firstOnly.MakeSampleSet(t.vialLimit))
            return refuse(IDC_WIZARD_FIRST_VIAL, Resources::format(IDS_WIZARD_BAD_FIRST_VIAL, t.firstVial));
        return refuse(IDC_WIZARD_SAMPLES,
                      Resources::format(IDS_WIZARD_TOO_MANY_VIALS, t.VialsNeeded(), t.vialLimit));
    }
    return true;
}

bool CSampleSetWizard::storeTemplate()
{
    if (!Method::IsNameValid(m_name)) {
        AfxMessageBox(IDS_WIZARD_NAME_MISSING, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_WIZARD_NAME));
        return false;
    }
    // An unchanged name skips this, so the template keeps its identity and is stored as its next
    // version.
    if (m_name != m_template.GetName())
        m_template.MakeNewFromTemplate(m_name);
    const ProjectContext* context = ProjectContext::Current();
    const int status = m_template.Store(context != nullptr ? context->UserName() : CString());
    if (status != 0) {
        AfxMessageBoxFormat(IDS_WIZARD_TEMPLATE_NOT_STORED, MB_OK | MB_ICONEXCLAMATION, 0, status);
        return false;
    }
    return true;
}

void CSampleSetWizard::OnFinish()
{
    // UpdateData comes first because the later steps read m_template and m_name, not the controls.
    // A step that fails returns with the dialog still open, so the answers can be corrected.
    if (!UpdateData(TRUE) || !answersUsable())
        return;
    if (IsTemplateMode() && !storeTemplate())
        return;
    EndDialog(ID_WIZFINISH);
}
