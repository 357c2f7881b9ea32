/*
 * Keeps an editable table of sample-set lines in step with the document: the connected system, the
 * two-tower mode, the preferences and the run being resumed. A method, loaded or dropped, is
 * checked by LinesRunHere and, in two-tower mode, fitted to a tower before the base class takes
 * it. Pairing and merging end in RefillRows, which also refreshes the time and solvent bars and
 * the pair colours. Hints arrive in OnUpdate and change the title, limits, syringes or resume
 * state. resumeInfo decides which lines are locked, so SetResumeFromSampleSet and OnForgetRun
 * repaint the rows after changing it.
 */
#include "TabSampleTableView.h"

#include "CDrummelinDoc.h"
#include "DrummelinPrefs.h"
#include "MakeSSMDualTowerDlg.h"
#include "RunSamplesHints.h"

#include <acquisition/CMainFrame.h>
#include <base/data/Ids.h>
#include <base/data/ProjectContext.h>
#include <dialogs/MethodDlg.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/DualTowerLines.h>
#include <model/data/SampleSetDB.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/SolventRequired.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/sampletable_ids.h>
#include <resources/seqdrag_ids.h>

IMPLEMENT_DYNCREATE(TabSampleTableView, CSampleTableView)

BEGIN_MESSAGE_MAP(TabSampleTableView, CSampleTableView)
ON_COMMAND(ID_SAMPLE_TABLE_FORGET_RUN, &TabSampleTableView::OnForgetRun)
ON_COMMAND(ID_SAMPLE_SET_AMOUNTS, &TabSampleTableView::OnAmounts)
ON_UPDATE_COMMAND_UI(ID_SAMPLE_TABLE_FORGET_RUN, &TabSampleTableView::OnUpdateForgetRun)
END_MESSAGE_MAP()

namespace {

// The format a project table drags its selected ids in.
constexpr const char* kClipboardIdList = "Clipboard ID List";
constexpr int kSampleTableKind = 4;
// applyRestrictions finds the volume column by this field id.
constexpr int kVolumeField = 30230;

} // namespace

// Drags reach the table through this target: it asks the view what it takes and hands the drop over.
class TabSampleTableView::DropTarget : public COleDropTarget
{
public:
    // The pointer is not owned: the view owns this target through m_dropTarget and so outlives it.
    explicit DropTarget(TabSampleTableView* view) : m_view(view) {}

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) override
    {
        return m_view->WillAccept(data);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override
    {
        return m_view->WillAccept(data);
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint) override { return m_view->OnDrop(data); }

private:
    TabSampleTableView* m_view;
};

TabSampleTableView::TabSampleTableView() = default;

// Defined here and not in the header, because m_dropTarget's unique_ptr needs the complete
// DropTarget class to delete it, and the header only declares that class.
TabSampleTableView::~TabSampleTableView() = default;

CDrummelinDoc* TabSampleTableView::GetDocument() const
{
    // Null when no document is attached or it is of another class; callers test for that before
    // they use it.
    return dynamic_cast<CDrummelinDoc*>(m_pDocument);
}

int TabSampleTableView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CSampleTableView::OnCreate(lpcs) == -1)
        return -1;
    SetMode(1);
    SetTableKind(kSampleTableKind);
    RestoreTablePrefs(GetTablePrefsName());
    // Registering needs a window handle, so the target is made here and not in the constructor.
    m_dropTarget = std::make_unique<DropTarget>(this);
    m_dropTarget->Register(this);
    return 0;
}

void TabSampleTableView::SetResumeFromSampleSet(const SampleSetDB& set, int resume)
{
    resumeInfo.SetFromSampleSet(set, resume);
    // Which lines are locked follows from resumeInfo, so rows already drawn are out of date until
    // they are repainted.
    Table().InvalidateAllRows();
}

void TabSampleTableView::OnNewMethod()
{
    resumeInfo.Reset();
    wizardModes = false;
    UpdateTitle();
}

void TabSampleTableView::UpdateTitle()
{
    CDrummelinDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    CString title = doc->FormatTitle(doc->systemName);
    if (MethodDlg::IsNameValid(m_method.GetName()))
        title += Resources::string(IDS_TITLE_METHOD_SEPARATOR) + m_method.GetName();
    // A new title may rewrite the caption of the window on top, which would drop the mark that the
    // workstation is locked to its user.
    CFrameWnd* top = GetTopLevelFrame();
    const CString lockedMark = Resources::string(IDS_CAPTION_LOCKED);
    const bool locked = top != nullptr && top->GetWindowTextValue().Find(lockedMark) >= 0;
    doc->SetTitle(title);
    // The mark is added only if it was there before SetTitle and is gone after it, so a caption
    // that SetTitle left alone does not get it twice. A true locked also means that top is not
    // null.
    if (locked && top->GetWindowTextValue().Find(lockedMark) < 0) {
        const ProjectContext* context = ProjectContext::Current();
        top->SetWindowText(
            top->GetWindowTextValue() +
            Resources::format(IDS_CAPTION_LOCKED_BY, context ? context->UserName() : CString()));
    }
}

void TabSampleTableView::ShowTimeAndSolvent()
{
    CMainFrame* frame = CMainFrame::Instance();
    if (frame == nullptr)
        return;
    frame->m_wndTimeRemainBar.SetEstimatedTime(float(m_method.EstimatedTime()));
    // Without a connected system no pump is known, so nothing is needed.
    CDrummelinDoc* doc = GetDocument();
    SolventRequired solvent;
    if (doc != nullptr && doc->config)
        solvent = m_method.CalculateSolventRequired(
            *doc->config, [doc](const CString& methSet) { return doc->FindInstrumentMethodOfSet(methSet); });
    // Set even when the result is the empty default, so that the bar does not keep the figures of
    // an earlier method or system.
    frame->m_wndSolventBar.SetSolventRequired(solvent);
}

void TabSampleTableView::OnForgetRun()
{
    resumeInfo.Reset();
    Table().InvalidateAllRows();
}

void TabSampleTableView::OnUpdateForgetRun(CCmdUI* pCmdUI)
{
    // Only a resume from a stored set can be forgotten. While the running set is paused for
    // editing, the command stays disabled.
    pCmdUI->Enable(resumeInfo.resumable && (resumeInfo.state == ResumeInfo::kStoredResumeOffered ||
                                            resumeInfo.state == ResumeInfo::kStoredResumeNotOffered));
}

void TabSampleTableView::OnAmounts()
{
    // The message only informs: the amounts dialog follows whatever the state is.
    if (resumeInfo.state == ResumeInfo::kRunningSetPaused)
        AfxMessageBox(IDS_RUNNING_SET_AMOUNTS, MB_OK | MB_ICONINFORMATION);
    OnSampleSetAmount();
}

// --- Two towers ---

bool TabSampleTableView::dualTowerTable() const
{
    const CDrummelinDoc* doc = GetDocument();
    // Both the document and the method must be two-tower. A one-tower method in a two-tower
    // document is therefore shown without a tower filter and without pair colours.
    return doc != nullptr && doc->dualTowerMode != 0 && m_method.dualTower;
}

int TabSampleTableView::shownTower() const
{
    const CDrummelinDoc* doc = GetDocument();
    return doc != nullptr ? doc->dualTowerPairing : DualTowerLines::kBothShown;
}

bool TabSampleTableView::IsLineShown(int line) const
{
    // The base class answers first, so a line it hides stays hidden; the tower filter can only
    // hide more.
    if (!CSampleTableView::IsLineShown(line))
        return false;
    return !dualTowerTable() || DualTowerLines::IsLineShown(m_method.lines[line], shownTower());
}

void TabSampleTableView::RefillRows()
{
    CSampleTableView::RefillRows();
    ShowTimeAndSolvent();
    // The old colours belong to the old rows. Clearing them makes ColourInjectionPairs store and
    // repaint any colours it finds, and leaves the list empty when only one tower is shown.
    m_rowColours.clear();
    if (dualTowerTable() && shownTower() == DualTowerLines::kBothShown)
        ColourInjectionPairs();
}

void TabSampleTableView::ColourInjectionPairs()
{
    std::vector<const SampleSetLine*> rows;
    for (int row = 0; LineOfRow(row) >= 0; ++row)
        rows.push_back(&m_method.lines[LineOfRow(row)]);
    std::vector<std::uint32_t> colours = DualTowerLines::PairColours(rows);
    // Equal colours need no repaint, which spares the table a full redraw.
    if (colours == m_rowColours)
        return;
    m_rowColours = std::move(colours);
    Table().InvalidateAllRows();
}

bool TabSampleTableView::PairRearInjections()
{
    if (!m_method.dualTower)
        return false;
    // Read before m_modified is set below, as it decides the result. A table that already had
    // changes is still paired and refilled, but gives no message and returns false; true means
    // that pairing alone made the table modified.
    const bool wasModified = m_modified;
    // Paired on a copy: lines already in pairs stay where the rows point, and the rows keep their selection,
    // which the run is about to take as the lines to run.
    std::vector<SampleSetLine> paired = m_method.lines;
    // The callback tells the pairing which lines the resumed run has locked.
    DualTowerLines towers(paired, [this](int i) { return IsLineLocked(i); });
    if (!towers.PairRearInjections())
        return false;
    m_method.lines = std::move(paired);
    m_modified = true;
    RefillRows();
    if (wasModified)
        return false;
    AfxMessageBox(IDS_REAR_INJECTIONS_PAIRED);
    return true;
}

bool TabSampleTableView::AppendSecondTowerMethod(const SampleSetMethod& method)
{
    // Both methods must be two-tower ones, since the merge puts lines of two towers into one list.
    if (!method.dualTower || !m_method.dualTower)
        return false;
    m_method.dualTowerSettings = method.dualTowerSettings;
    DualTowerLines towers(m_method.lines, [this](int i) { return IsLineLocked(i); });
    // When the merge reports no change, the table is neither marked modified nor refilled.
    if (!towers.MergeLines(method.lines))
        return false;
    m_modified = true;
    RefillRows();
    return true;
}

CString TabSampleTableView::FirstPlatePosition() const
{
    const CDrummelinDoc* doc = GetDocument();
    const bool dual = doc != nullptr && doc->dualTowerMode != 0;
    PlatePosition first(&m_plateLayouts, m_vialLimit, dual);
    CString text;
    // Without plates the position is a bare vial number. With a first plate named "P1" that starts
    // at 1 it is "P1:1", and in two-tower mode "B:P1:1" when the rear tower is shown or "F:P1:1"
    // otherwise, so a table showing both towers starts at the front.
    if (m_plateLayouts.empty())
        text = "1";
    else
        text.Format("%s:%d", m_plateLayouts.front().name.GetString(),
                    m_plateLayouts.front().plate.firstNumber);
    if (dual)
        text = CString(shownTower() == DualTowerLines::kRearShown ? "B:" : "F:") + text;
    CString formatted;
    // PlatePosition brings the text into its usual form; if it cannot parse or format it, the text
    // built above is returned as it is.
    return first.Parse(text) && first.Format(formatted) ? formatted : text;
}

namespace {

// A one-tower method made a new, untitled two-tower method of `tower`.
void makeUntitledTower(SampleSetMethod& method, PlatePosition::Tower tower)
{
    method.dualTower = true;
    DualTowerLines::SetTowerPrefix(method.lines, tower);
    method.MakeNewFromTemplate(Resources::string(AFX_IDS_UNTITLED));
}

} // namespace

void TabSampleTableView::SetSampleSetMethod(const SampleSetMethod* method, bool modified, int value1,
                                            int value2, bool interactive)
{
    if (method == nullptr)
        return;
    // Renaming and prefixing below happen on this copy, so the caller's method stays as it was,
    // even when the user cancels.
    SampleSetMethod copy = *method;
    // The name of a run is not one to edit or store under, so such a method becomes a new untitled
    // one.
    if (copy.GetName() == Method::kRunName)
        copy.MakeNewFromTemplate(Resources::string(AFX_IDS_UNTITLED));
    // A refused method leaves the table with the lines it had; LinesRunHere has already told the
    // user why.
    if (!LinesRunHere(copy))
        return;
    const CDrummelinDoc* doc = GetDocument();
    // Outside two-tower mode no tower has to be chosen. In two-tower mode a one-tower method that
    // arrives without a user to ask is also passed on unchanged.
    if (doc == nullptr || doc->dualTowerMode == 0 || (!copy.dualTower && !interactive)) {
        CSampleTableView::SetSampleSetMethod(&copy, modified, value1, value2, true);
        return;
    }
    // A one-tower method starts out as a front one, so the test below finds front injections only
    // and asks about it. It counts as modified because its lines no longer match the stored ones.
    if (!copy.dualTower) {
        copy.plateLayouts.clear();
        makeUntitledTower(copy, PlatePosition::kFront);
        modified = true;
    }
    bool front = false, rear = false;
    for (const SampleSetLine& line : copy.lines) {
        front = front ||
                (line.IsInjection() && PlatePosition::PrefixOf(line.platePosition) == PlatePosition::kFront);
        rear = rear ||
               (line.IsInjection() && PlatePosition::PrefixOf(line.platePosition) == PlatePosition::kRear);
    }
    // The two flags differ when the injections belong to just one tower, and only then is there
    // something to ask. With injections in both towers, or with no injections, the method loads
    // directly.
    if (interactive && front != rear) {
        MakeSSMDualTowerDlg ask(GetDocument(), this);
        // The choice starts on the tower the injections already have, so accepting it changes no
        // prefixes.
        ask.m_choice = front ? 0 : 1;
        if (ask.DoModal() != IDOK)
            return;
        LoadMethodWithChoice(std::move(copy), modified, ask.m_choice);
        return;
    }
    CSampleTableView::SetSampleSetMethod(&copy, modified, value1, value2, true);
    ColourInjectionPairs();
}

namespace {

// Project option 25: lines without a method set are not checked.
constexpr int kOptionUncheckedEmptyMethodSets = 25;

} // namespace

bool TabSampleTableView::LinesRunHere(const SampleSetMethod& method) const
{
    const CDrummelinDoc* doc = GetDocument();
    // Without a connected system there is nothing to check against yet.
    if (doc == nullptr || doc->config == nullptr)
        return true;
    const ProjectContext* context = ProjectContext::Current();
    const bool skipEmpty = context != nullptr && context->HasOption(kOptionUncheckedEmptyMethodSets);
    std::vector<CString> methodSets;
    // The stored names are read once, before the loop, and not again for each line.
    Method::Names(Method::kMethodSet, methodSets);
    const auto listed = [](const std::vector<CString>& names, const CString& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const SampleSetLine& line : method.lines) {
        // This comes before both checks, so with the option on, a named step with an empty name is
        // skipped too.
        if (skipEmpty && line.methSetName.IsEmpty())
            continue;
        // A named step is looked up in the connected system's own list, other lines among the
        // stored method sets. The first line that fails ends the check, so the user sees one
        // message and not one for each bad line.
        if (line.function == SampleSetLine::kNameList) {
            if (!listed(doc->config->nameList, line.methSetName)) {
                AfxMessageBoxFormat(IDS_FUNCTION_NAME_NOT_ON_SYSTEM, MB_OK | MB_ICONEXCLAMATION, 0,
                                    line.methSetName, method.GetName());
                return false;
            }
        } else if (!SampleSetLineRules::IsMethodSetExempt(line.function) &&
                   !listed(methodSets, line.methSetName)) {
            AfxMessageBoxFormat(IDS_METHOD_SET_NOT_ON_SYSTEM, MB_OK | MB_ICONEXCLAMATION, 0, line.methSetName,
                                method.GetName());
            return false;
        }
    }
    return true;
}

void TabSampleTableView::LoadMethodWithChoice(SampleSetMethod method, bool modified, int choice)
{
    bool front = false;
    for (const SampleSetLine& line : method.lines)
        front = front ||
                (line.IsInjection() && PlatePosition::PrefixOf(line.platePosition) == PlatePosition::kFront);
    // Choices 0 and 2 mean the front tower, 1 and 3 the rear; below 2 the method replaces the
    // table's lines, from 2 on it is merged into them. A front method with choice 3 gets rear
    // prefixes and is appended, while with choice 0 it is loaded as it stands.
    const PlatePosition::Tower tower =
        choice == 0 || choice == 2 ? PlatePosition::kFront : PlatePosition::kRear;
    // Only a method of the other tower changes; one of the chosen tower already fits.
    if (front != (tower == PlatePosition::kFront)) {
        makeUntitledTower(method, tower);
        modified = choice < 2 || modified;
    }
    // The merge marks the table modified by itself, so the flag is not passed on here.
    if (choice >= 2) {
        AppendSecondTowerMethod(method);
        return;
    }
    CSampleTableView::SetSampleSetMethod(&method, modified, 0, 0, true);
    ColourInjectionPairs();
}

// --- Hints ---

void TabSampleTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    CDrummelinDoc* doc = GetDocument();
    switch (lHint) {
    case runhint::kUpdateTitle:
        UpdateTitle();
        return;
    case runhint::kReloadCompatibility:
        CSampleTableView::OnUpdate(pSender, lHint, pHint);
        ClampInjectionVolumes();
        return;
    case runhint::kStatus:
        // The edit holds the key of the entry paused for it, not the id of the set the system stores.
        if (resumeInfo.state == ResumeInfo::kRunningSetPaused && doc != nullptr &&
            (doc->currentEntry == nullptr || doc->currentEntry->id != resumeInfo.sampleSetId))
            resumeInfo.state = ResumeInfo::kStoredResumeOffered;
        return;
    case runhint::kRunPreferences:
        // Read may give no hint, and a hint may carry no value; in both cases the settings in
        // force stay.
        if (auto* prefs = runhint::kRunPreferences.Read(lHint, pHint);
            prefs != nullptr && prefs->value != nullptr)
            applyRunPreferences(*prefs->value);
        return;
    case runhint::kRestrictions:
        if (auto* restrictions = runhint::kRestrictions.Read(lHint, pHint);
            restrictions != nullptr && restrictions->value != nullptr)
            applyRestrictions(*restrictions->value);
        return;
    default:
        CSampleTableView::OnUpdate(pSender, lHint, pHint);
    }
}

void TabSampleTableView::applyRunPreferences(const DrummelinPrefs& prefs)
{
    SetPlateLayouts(prefs.plateLayouts);
    // Each GC injector kind the system has lets its own syringe settings through.
    const CDrummelinDoc* doc = GetDocument();
    // Kind 0 governs the general option, 1 the front syringe and 2 the rear. With only kind 1
    // present, the front size and option come from the preferences, while the rear falls back to
    // GCSyringe0_5uL with its option off.
    const auto has = [doc](int kind) { return doc != nullptr && doc->gcInjectorKinds[kind] != 0; };
    GCSyringeInfo syringes;
    syringes.option = has(0) && prefs.gcSyringeOption;
    syringes.frontSize = has(1) ? prefs.frontSyringeSize : GCSyringe0_5uL;
    syringes.frontOption = has(1) && prefs.frontSyringeOption;
    syringes.rearSize = has(2) ? prefs.rearSyringeSize : GCSyringe0_5uL;
    syringes.rearOption = has(2) && prefs.rearSyringeOption;
    SetGCSyrInfo(syringes);
}

void TabSampleTableView::applyRestrictions(const CSampleTableRestrictions& restrictions)
{
    // A limit of zero or less means that none was given, and the table keeps its own.
    if (restrictions.tableVialLimit > 0)
        SetVialLimit(restrictions.tableVialLimit);
    // A GC injector brings its own volume column: its range replaces the table's.
    if (restrictions.injectionVolumeField.id != 0) {
        // The columns are changed in a copy, so nothing takes effect until SetCols puts them back.
        // A table without a volume column is left alone.
        FieldDefs columns = Table().GetFields();
        if (const int index = columns.Find(kVolumeField); index >= 0) {
            FieldDef& volume = columns[size_t(index)];
            volume.SetMin(restrictions.injectionVolumeField.GetMin());
            volume.SetMax(restrictions.injectionVolumeField.GetMax());
            volume.decimals = restrictions.injectionVolumeField.decimals;
            Table().SetCols(columns);
            RefillRows();
        }
    }
}

// --- Dropping ---

DROPEFFECT TabSampleTableView::WillAccept(COleDataObject* data) const
{
    // Windows gives the same number for the same format name in every process, so the name alone
    // links the drag source to this table.
    return data != nullptr && data->IsDataAvailable(RegisterClipboardFormat(kClipboardIdList))
               ? DROPEFFECT_COPY
               : DROPEFFECT_NONE;
}

bool TabSampleTableView::OnDrop(COleDataObject* data)
{
    if (WillAccept(data) == DROPEFFECT_NONE)
        return false;
    std::unique_ptr<CMemFile> file = data->GetFileData(RegisterClipboardFormat(kClipboardIdList));
    if (file == nullptr)
        return false;
    ClipBoardIds ids;
    try {
        // The archive lives inside the try block, so it is gone before the file it reads. Data
        // that makes the reading throw a CException counts as a refused drop.
        CArchive ar(file.get(), CArchive::load, 4096);
        ids.Serialize(ar);
    } catch (const CException&) {
        return false;
    }
    return DropIds(ids);
}

bool TabSampleTableView::DropIds(const ClipBoardIds& ids)
{
    CDrummelinDoc* doc = GetDocument();
    // Exactly one id from a matching project is taken: two methods dragged together are refused,
    // not loaded one after the other.
    if (doc == nullptr || !doc->DoesProjMatch(ids) || ids.ids.size() != 1)
        return false;
    switch (ids.kind) {
    case DbClassMethod:
        return loadDroppedMethod(ids.ids.front());
    case DbClassSampleSet:
        return doc->LoadSampleSet(ids.ids.front(), -1) != 0;
    default:
        return false;
    }
}

bool TabSampleTableView::loadDroppedMethod(quint32 id)
{
    std::unique_ptr<Method> fetched;
    try {
        fetched = Method::FetchPoly(id);
    } catch (const CException&) {
        return false;
    }
    auto* method = dynamic_cast<SampleSetMethod*>(fetched.get());
    // The lines are checked here as well because SetSampleSetMethod returns nothing, and a method
    // that cannot run has to make the drop fail.
    if (method == nullptr || method->Kind() != Method::kSampleSetMethod || !LinesRunHere(*method))
        return false;
    // A dropped method is a starting point, not the stored one under edit: saving it asks for a name.
    if (method->GetEditState() == Method::kNotMarked)
        method->MakeNewFromTemplate(method->GetName());
    // SetSampleSetMethod works on its own copy, so fetched can release the method when this
    // function ends.
    SetSampleSetMethod(method, false, 0, 0, true);
    Table().SetPrintTitle(Resources::format(IDS_SAMPLE_TABLE_TITLE, method->GetName()));
    return true;
}
