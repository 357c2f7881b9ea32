/*
 * Puts three curve tables behind radio buttons in a single form and shows one at a time. m_choices
 * holds the form's choice, and the document's three curve words remember it. OnInitialUpdate
 * restores the choice and makes the tables hidden; OnShowWindow corrects it by preference mode or
 * project options and by a view-as key, then showTable hides the other tables and shows the chosen
 * one. A button click clears the view-as state and then shows its table. Hints store the choice in
 * the document or adjust the buttons after the options change.
 */
#include "ProjectCurveFormView.h"

#include "ProjectLCCurveTableView.h"
#include "ProjectLSCalibrationTableView.h"
#include "ProjectMWDCurveTableView.h"
#include "TableRights.h"

#include <algorithm>
#include <base/data/Environment.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <resources/curves_ids.h>

IMPLEMENT_DYNCREATE(ProjectCurveFormView, MFormView)

BEGIN_MESSAGE_MAP(ProjectCurveFormView, MFormView)
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_BN_CLICKED(IDC_CURVES_LC, &ProjectCurveFormView::OnLcChosen)
ON_BN_CLICKED(IDC_CURVES_MWD, &ProjectCurveFormView::OnMwdChosen)
ON_BN_CLICKED(IDC_CURVES_LS, &ProjectCurveFormView::OnLsChosen)
END_MESSAGE_MAP()

std::function<std::optional<int>()> ProjectCurveFormView::preferenceMode;

namespace {

// The strip above the tables that holds the radio buttons.
constexpr int kCurveButtonStrip = 25;
// Made hidden: a table first shows when the form chooses it, which is when it hears the show-window
// message that lists its rows.
constexpr DWORD kCurveTableStyle = WS_CHILD | WS_BORDER;
constexpr int kLcCurveType = 7;
constexpr int kMwdCurveType = 9;
constexpr int kLsCalibrationType = 33;
// The project options that make MWD curves (GPC, GPC with viscometry) and light-scattering calibrations.
constexpr int kFormGpcOption = 3;
constexpr int kFormGpcvOption = 4;
constexpr int kFormLsOption = 11;
// Indexed by kLcCurves, kMwdCurves and kLsCalibrations, as are the view-as keys, m_tables,
// m_choices and the words in curveWordOf. A change of order must be made in all of them.
constexpr UINT kCurveButtons[3] = {IDC_CURVES_LC, IDC_CURVES_MWD, IDC_CURVES_LS};
// The id columns a view-as into the curves tab names, by table.
constexpr const char* kCurveViewAsKeys[3] = {"CALCURVE.ID", "PEAKGPC.ID", "LSCALIB.ID"};

ProjectBaseTableView* newCurveTable(int which)
{
    switch (which) {
    case ProjectCurveFormView::kMwdCurves:
        return new ProjectMWDCurveTableView;
    case ProjectCurveFormView::kLsCalibrations:
        return new ProjectLSCalibrationTableView;
    default:
        return new ProjectLCCurveTableView;
    }
}

void markCurveTableInitialised(ProjectBaseTableView* table)
{
    if (auto* lc = dynamic_cast<ProjectLCCurveTableView*>(table))
        lc->SetInitialised();
    else if (auto* mwd = dynamic_cast<ProjectMWDCurveTableView*>(table))
        mwd->SetInitialised();
    else if (auto* ls = dynamic_cast<ProjectLSCalibrationTableView*>(table))
        ls->SetInitialised();
}

// Points into the document, so writing through the result changes the remembered choice. `which`
// must be 0 to 2; it is not checked.
int* curveWordOf(ProjectDoc& document, int which)
{
    int* words[3] = {&document.curveLC, &document.curveMWD, &document.curveLS};
    return words[which];
}

} // namespace

ProjectCurveFormView::ProjectCurveFormView() : MFormView(IDD_PROJECT_CURVE_FORM) {}

ProjectCurveFormView::~ProjectCurveFormView() = default;

BOOL ProjectCurveFormView::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                                  const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // Copied because createTable uses it later, when the caller's context may no longer exist.
    if (pContext != nullptr)
        m_context = *pContext;
    return MFormView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

void ProjectCurveFormView::DoDataExchange(CDataExchange* pDX)
{
    MFormView::DoDataExchange(pDX);
    for (int which : {kLcCurves, kMwdCurves, kLsCalibrations})
        DDX_Check(pDX, int(kCurveButtons[which]), m_choices[which]);
}

ProjectBaseTableView* ProjectCurveFormView::GetShownTable() const
{
    // IsWindowVisible also looks at the parents, so nullptr is returned while the form itself is
    // hidden, even though a table is chosen.
    for (ProjectBaseTableView* table : m_tables)
        if (table != nullptr && table->GetSafeHwnd() != nullptr && table->IsWindowVisible())
            return table;
    return nullptr;
}

// Can be called again: an existing object is reused, and an existing window ends the call with
// true. The new table is a child of the frame control, not of the form, and keeps a provisional
// size until layoutTables runs.
bool ProjectCurveFormView::createTable(int which)
{
    if (m_tables[which] == nullptr)
        m_tables[which] = newCurveTable(which);
    ProjectBaseTableView* table = m_tables[which];
    if (table->GetSafeHwnd() != nullptr)
        return true;
    CWnd* frame = GetDlgItem(IDC_CURVES_FRAME);
    if (frame == nullptr)
        return false;
    CRect client;
    GetClientRect(&client);
    if (!table->Create(nullptr, nullptr, kCurveTableStyle, client, frame, IDC_CURVES_FRAME, &m_context)) {
        // A table that never became a window is still ours to delete.
        delete table;
        m_tables[which] = nullptr;
        return false;
    }
    return true;
}

void ProjectCurveFormView::OnInitialUpdate()
{
    MFormView::OnInitialUpdate();
    m_document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (m_document == nullptr)
        return;
    const bool remembered = m_document->curveLC != 0 || m_document->curveMWD != 0 || m_document->curveLS != 0;
    // If one of the words is non-zero they are taken as they stand: 0, 1, 0 selects the MWD
    // curves. All zero means nothing was remembered, and the LC curves are chosen.
    for (int which : {kLcCurves, kMwdCurves, kLsCalibrations})
        m_choices[which] = remembered ? *curveWordOf(*m_document, which) : which == kLcCurves;
    UpdateData(FALSE);
    // The tables hear the initial update after the form: the frame sends it to every window below.
    for (int which : {kMwdCurves, kLsCalibrations, kLcCurves})
        createTable(which);
    layoutTables();
}

void ProjectCurveFormView::choose(int which)
{
    for (int other : {kLcCurves, kMwdCurves, kLsCalibrations}) {
        m_choices[other] = other == which;
        if (m_document != nullptr)
            *curveWordOf(*m_document, other) = other == which;
    }
}

void ProjectCurveFormView::showTable(int which)
{
    if (m_tables[which] == nullptr)
        m_tables[which] = newCurveTable(which);
    for (int other : {kLcCurves, kMwdCurves, kLsCalibrations})
        if (other != which && m_tables[other] != nullptr && m_tables[other]->GetSafeHwnd() != nullptr)
            m_tables[other]->ShowWindow(SW_HIDE);
    ProjectBaseTableView* table = m_tables[which];
    if (table->GetSafeHwnd() == nullptr) {
        // createTable may have deleted the object `table` points to, so nothing may touch it after
        // a failure. The other tables are already hidden by then, while the choice is left as it
        // was.
        if (!createTable(which))
            return;
        layoutTables();
        // A window made this late missed the initial update that the frame sent to the windows
        // below it, so it is given here.
        table->OnInitialUpdate();
    }
    markCurveTableInitialised(table);
    if (m_document != nullptr)
        choose(which);
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveView(table, TRUE);
    UpdateData(FALSE);
    // Comes last: the table lists its rows on the show-window message, so it must be marked
    // initialised and recorded as the choice before that. SW_SHOWNA shows it without activating
    // it; SetActiveView above has seen to that.
    table->ShowWindow(SW_SHOWNA);
}

void ProjectCurveFormView::OnLcChosen()
{
    // Cleared first, because showing the table is what lists its rows, and they should not be
    // listed under the earlier view-as state.
    if (m_document != nullptr)
        ProjectBaseTableView::ClearViewAsState(*m_document);
    ShowLcCurves();
}

void ProjectCurveFormView::OnMwdChosen()
{
    if (m_document != nullptr)
        ProjectBaseTableView::ClearViewAsState(*m_document);
    ShowMwdCurves();
}

void ProjectCurveFormView::OnLsChosen()
{
    if (m_document != nullptr)
        ProjectBaseTableView::ClearViewAsState(*m_document);
    ShowLsCalibrations();
}

void ProjectCurveFormView::layoutTables()
{
    CWnd* frame = GetDlgItem(IDC_CURVES_FRAME);
    const bool anyTable = std::any_of(std::begin(m_tables), std::end(m_tables),
                                      [](ProjectBaseTableView* table) { return table != nullptr; });
    if (frame == nullptr || !anyTable)
        return;
    CRect client;
    GetClientRect(&client);
    // A client area of 400 by 300 gives a frame at 0, 25 of 400 by 275. With a height of 20 the
    // result is 0, not -5.
    frame->MoveWindow(0, kCurveButtonStrip, client.Width(), std::max(0, client.Height() - kCurveButtonStrip));
    CRect inside;
    frame->GetClientRect(&inside);
    for (ProjectBaseTableView* table : m_tables)
        if (table != nullptr && table->GetSafeHwnd() != nullptr)
            table->MoveWindow(inside);
}

void ProjectCurveFormView::OnSize(UINT nType, int cx, int cy)
{
    MFormView::OnSize(nType, cx, cy);
    // A minimised form has no useful size; skipping it keeps the last layout.
    if (nType != SIZE_MINIMIZED)
        layoutTables();
}

void ProjectCurveFormView::enableButton(UINT id, bool enable)
{
    if (CWnd* button = GetDlgItem(int(id)))
        button->EnableWindow(enable);
}

void ProjectCurveFormView::showButton(UINT id, bool show)
{
    if (CWnd* button = GetDlgItem(int(id)))
        button->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Mode 0 drops the choice of the MWD curves and mode 1 that of the calibration curves; without a
// mode neither is touched. In mode 1, choices 1, 0, 0 become 0, 0, 0, and the last step makes them
// 0, 1, 0.
void ProjectCurveFormView::applyPreferenceMode()
{
    if (const std::optional<int> mode = preferenceMode ? preferenceMode() : std::nullopt) {
        if (*mode == 0) {
            m_choices[kMwdCurves] = 0;
            showButton(IDC_CURVES_MWD, false);
        } else if (*mode == 1) {
            m_choices[kLcCurves] = 0;
        }
    }
    // This edition makes no light-scattering calibrations.
    m_choices[kLsCalibrations] = 0;
    showButton(IDC_CURVES_LS, false);
    // Calibration curves turned off with nothing else chosen: the MWD curves the mode stands for.
    if (m_choices[kLcCurves] == 0 && m_choices[kMwdCurves] == 0)
        m_choices[kMwdCurves] = 1;
}

void ProjectCurveFormView::applyProjectOptions()
{
    const bool gpc = CurrentProjectHasOption(kFormGpcOption) || CurrentProjectHasOption(kFormGpcvOption);
    const bool lightScattering = CurrentProjectHasOption(kFormLsOption);
    // Takes a kind back in the document's view type, the button and m_choices together. A
    // remembered 0, 1, 0 in a project without either GPC option becomes 0, 0, 0, and the last step
    // of the method makes it 1, 0, 0. An option that is on merely enables its button.
    const auto withdraw = [this](int which, UINT button, int viewType) {
        if (m_document->currentViewType == viewType)
            m_document->currentViewType = kLcCurveType;
        CheckDlgButton(int(button), 0);
        enableButton(button, false);
        m_choices[which] = 0;
    };
    if (lightScattering)
        enableButton(IDC_CURVES_LS, true);
    else
        withdraw(kLsCalibrations, IDC_CURVES_LS, kLsCalibrationType);
    if (gpc)
        enableButton(IDC_CURVES_MWD, true);
    else
        withdraw(kMwdCurves, IDC_CURVES_MWD, kMwdCurveType);
    // A remembered choice the options no longer allow gives way to the calibration curves.
    if (m_choices[kMwdCurves] == 0 && m_choices[kLsCalibrations] == 0)
        m_choices[kLcCurves] = 1;
}

void ProjectCurveFormView::OnShowWindow(BOOL bShow, UINT nStatus)
{
    MFormView::OnShowWindow(bShow, nStatus);
    EnableWindow(TRUE);
    if (m_document == nullptr)
        return;
    if (Environment::IsTolvane2())
        applyPreferenceMode();
    else
        applyProjectOptions();
    const int source = m_document->viewAsSourceType;
    // Applies when the rows come from a table other than the curve tables: source 2 with the key
    // PEAKGPC.ID gives 0, 1, 0. An unknown key leaves the choices alone. Because this runs after
    // the option rules, a matching key has the last word.
    if (source != 0 && source != kLcCurveType && source != kMwdCurveType && source != kLsCalibrationType) {
        for (int which : {kLcCurves, kMwdCurves, kLsCalibrations})
            if (m_document->viewAsKey.CompareNoCase(kCurveViewAsKeys[which]) == 0)
                for (int other : {kLcCurves, kMwdCurves, kLsCalibrations})
                    m_choices[other] = other == which;
    }
    UpdateData(FALSE);
    for (int which : {kLcCurves, kMwdCurves, kLsCalibrations}) {
        ProjectBaseTableView* table = m_tables[which];
        if (m_choices[which] == 0 || table == nullptr)
            continue;
        // On showing, the first chosen table that exists is shown and the loop ends. On hiding,
        // the loop goes on, so that each chosen table with a window is hidden.
        if (bShow) {
            showTable(which);
            if (which != kMwdCurves)
                table->EnableWindow(TRUE);
            break;
        }
        if (table->GetSafeHwnd() != nullptr)
            table->ShowWindow(SW_HIDE);
    }
}

void ProjectCurveFormView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    MFormView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (!bActivate || m_document == nullptr || pActivateView != this)
        return;
    for (int which : {kLcCurves, kMwdCurves, kLsCalibrations}) {
        ProjectBaseTableView* table = m_tables[which];
        const int word = *curveWordOf(*m_document, which);
        if (word == 0 || table == nullptr || table->GetSafeHwnd() == nullptr)
            continue;
        CheckDlgButton(int(kCurveButtons[which]), UINT(word));
        if (CFrameWnd* frame = GetParentFrame())
            frame->SetActiveView(table, TRUE);
        return;
    }
}

void ProjectCurveFormView::takeCurveKindChange()
{
    if (Environment::IsTolvane2()) {
        const std::optional<int> mode = preferenceMode ? preferenceMode() : std::nullopt;
        if (!mode || *mode != 0) {
            enableButton(IDC_CURVES_MWD, true);
            showButton(IDC_CURVES_MWD, true);
            return;
        }
        ProjectBaseTableView::ClearViewAsState(*m_document);
        ShowLcCurves();
        enableButton(IDC_CURVES_MWD, false);
        showButton(IDC_CURVES_MWD, false);
        return;
    }
    const bool gpc = CurrentProjectHasOption(kFormGpcOption) || CurrentProjectHasOption(kFormGpcvOption);
    const bool lightScattering = CurrentProjectHasOption(kFormLsOption);
    // With neither option on, the form goes to the LC curves. With at least one, the shown table
    // stays and only the buttons change; applyProjectOptions corrects the choice at the next
    // showing.
    if (!gpc && !lightScattering) {
        ProjectBaseTableView::ClearViewAsState(*m_document);
        ShowLcCurves();
        enableButton(IDC_CURVES_MWD, false);
        return;
    }
    // A button whose option went off is disabled at once rather than at the next showing.
    enableButton(IDC_CURVES_MWD, gpc);
    enableButton(IDC_CURVES_LS, lightScattering);
}

void ProjectCurveFormView::OnUpdate(CView*, uint32_t lHint, CObject*)
{
    if (m_document == nullptr)
        return;
    if (lHint == projecthint::kStoreTableState.code) {
        // The whole choice is stored, so that a later OnInitialUpdate on this document finds it.
        for (int which : {kLcCurves, kMwdCurves, kLsCalibrations})
            *curveWordOf(*m_document, which) = m_choices[which];
    } else if (lHint == projecthint::kCurveKind.code) {
        takeCurveKindChange();
    }
}
