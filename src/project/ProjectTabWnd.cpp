/*
 * Creates the project's tables as tabs in a fixed order and decides which of them are shown.
 * SetCreateContext has to come before the window is created, because OnCreate builds the tables
 * from that context and document() reads the project document out of it. Tabs that do not apply
 * are mostly created and then hidden, which keeps the positions of the others stable. While a
 * query runs, OKToSwitch refuses to change tabs.
 */
#include "ProjectTabWnd.h"

#include "ProjectDoc.h"
#include "ProjectOptions.h"
#include "ProjectTabBeam.h"
#include "tables/ProjectAuditTrailTableView.h"
#include "tables/ProjectChannelTableView.h"
#include "tables/ProjectCurveFormView.h"
#include "tables/ProjectCustomFieldTableView.h"
#include "tables/ProjectFractionTableView.h"
#include "tables/ProjectInjectionTableView.h"
#include "tables/ProjectLCCurveTableView.h"
#include "tables/ProjectMethodTableView.h"
#include "tables/ProjectPeakTableView.h"
#include "tables/ProjectResultSetTableView.h"
#include "tables/ProjectResultTableView.h"
#include "tables/ProjectSampleSetTableView.h"
#include "tables/ProjectSignOffTableView.h"
#include "tables/ProjectValidationResultTableView.h"
#include "tables/ProjectValidationStudyTableView.h"
#include "tables/ProjectViewfilterTableView.h"

#include <QApplication>
#include <QStyle>
#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/ui/MWinApp.h>
#include <resources/project_ids.h>
#include <views/MTabBeam.h>

IMPLEMENT_DYNAMIC(ProjectTabWnd, MTabWnd)

namespace {

constexpr int kPrivilegeAuditTrail = 62;
// The number of validation tabs, which fill indexes 0 and 1, and so also the index of the first
// tab after them.
constexpr int kValidationTabs = 2;
constexpr UINT kTotalRowsId = 0xFFFF;
constexpr int kTotalRowsWidthInScrollBars = 7;

struct TabEntry
{
    UINT title;
    const CRuntimeClass* view;
};

// The curves tab holds the curve form where the program's curve-form switch or the project's curve
// options ask for it, else the plain curve table.
const CRuntimeClass* curvesView()
{
    const auto* app = dynamic_cast<const MWinApp*>(AfxGetApp());
    const ProjectContext* context = ProjectContext::Current();
    bool form = false;
    // The program switch counts only in this edition outside automatic tests. In the other cases
    // any one of the three project options is enough, and without a project context the plain
    // table is used.
    if (Environment::IsTolvane2() && !Environment::IsTolvane2AutoTest()) {
        form = app != nullptr && app->m_curveFormSwitch != 0;
    } else {
        form =
            context != nullptr && (context->HasOption(3) || context->HasOption(4) || context->HasOption(11));
    }
    return form ? RUNTIME_CLASS(ProjectCurveFormView) : RUNTIME_CLASS(ProjectLCCurveTableView);
}

} // namespace

// Supplies the strip that clears the view-as history when the user picks a tab.
MTabBeam* ProjectTabWnd::CreateBeam()
{
    return new ProjectTabBeam;
}

// Null when the context holds no document or one of another class.
ProjectDoc* ProjectTabWnd::document() const
{
    return dynamic_cast<ProjectDoc*>(m_context.m_pCurrentDoc);
}

BOOL ProjectTabWnd::OKToSwitch(int, int)
{
    const ProjectDoc* doc = document();
    // Without a project document there is no query to wait for, so the switch is allowed.
    return doc == nullptr || doc->queryRunning == 0;
}

int ProjectTabWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (MTabWnd::OnCreate(lpcs) == -1) {
        return -1;
    }
    // A table that cannot be made fails the creation of the whole tab window.
    return createTables() ? 0 : -1;
}

bool ProjectTabWnd::createTables()
{
    // The order here is the order of the tabs, and other code relies on the positions. Counting
    // from 0, sample sets are at 2 and sign-offs at 10. The validation tables must stay first,
    // because they are shown and hidden by index.
    const TabEntry tables[] = {
        {IDS_TAB_VALIDATION_STUDIES, RUNTIME_CLASS(ProjectValidationStudyTableView)},
        {IDS_TAB_VALIDATION_RESULTS, RUNTIME_CLASS(ProjectValidationResultTableView)},
        {IDS_TAB_SAMPLE_SETS, RUNTIME_CLASS(ProjectSampleSetTableView)},
        {IDS_TAB_INJECTIONS, RUNTIME_CLASS(ProjectInjectionTableView)},
        {IDS_TAB_CHANNELS, RUNTIME_CLASS(ProjectChannelTableView)},
        {IDS_TAB_METHODS, RUNTIME_CLASS(ProjectMethodTableView)},
        {IDS_TAB_RESULT_SETS, RUNTIME_CLASS(ProjectResultSetTableView)},
        {IDS_TAB_RESULTS, RUNTIME_CLASS(ProjectResultTableView)},
        {IDS_TAB_PEAKS, RUNTIME_CLASS(ProjectPeakTableView)},
        {IDS_TAB_FRACTIONS, RUNTIME_CLASS(ProjectFractionTableView)},
        {IDS_TAB_SIGN_OFFS, RUNTIME_CLASS(ProjectSignOffTableView)},
        {IDS_TAB_CURVES, curvesView()},
        {IDS_TAB_VIEW_FILTERS, RUNTIME_CLASS(ProjectViewfilterTableView)},
        {IDS_TAB_CUSTOM_FIELDS, RUNTIME_CLASS(ProjectCustomFieldTableView)},
    };
    for (const TabEntry& tab : tables) {
        if (CreateView(tab.title, tab.view, &m_context) == nullptr) {
            return false;
        }
    }
    if (Environment::IsTolvane2()) {
        // Every tab exists here, so the sign-off tab's place counts them all.
        ShowTab(ProjectDoc::TabIndexOf(34, true, true, true), FALSE);
    }
    const ProjectContext* context = ProjectContext::Current();
    // The table is created only for a user with the privilege, and only where the project keeps an
    // audit trail or the context is at the family level. The conditions short-circuit, so a
    // skipped tab is no failure. Being last, its absence moves no other tab.
    if (context != nullptr && context->UserHasPrivilege(kPrivilegeAuditTrail) &&
        (context->AuditTrail() || context->IsCorlinth()) &&
        CreateView(IDS_TAB_AUDIT_TRAIL, RUNTIME_CLASS(ProjectAuditTrailTableView), &m_context) == nullptr) {
        return false;
    }
    // The validation tables exist in every window; only a validation project shows them.
    const ProjectDoc* doc = document();
    // The project option is enough alone; the document's validationTabs counts only at the family
    // level.
    const bool validation =
        context != nullptr && (context->HasOption(ProjectOption::Validation) ||
                               (context->IsCorlinth() && doc != nullptr && doc->validationTabs));
    for (int tab = kValidationTabs - 1; tab >= 0; --tab) {
        ShowTab(tab, validation);
    }
    // Passes the first tab that was not just hidden: 0 with validation, else 2, the sample sets.
    InitTabs(validation ? 0 : kValidationTabs);
    if (!Environment::IsTolvane2() && GetBeam() != nullptr) {
        // Beside the tabs, not over them: a label lying over the strip would take the clicks meant for
        // the tabs under it.
        const int width =
            kTotalRowsWidthInScrollBars * QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Created with an empty rectangle, as the width goes to SetStripCorner. Where this block
        // is skipped the label has no window, and GetTotalRowsLabel returns null.
        if (!m_totalRows.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTotalRowsId)) {
            return false;
        }
        SetStripCorner(&m_totalRows, width);
    }
    return true;
}
