// Objects handed to the report and their split into entries.
#include "CRptDoc.h"

#include "ReportEntries.h"
#include "ReportHints.h"
#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/data/Method.h>
#include <model/data/Result.h>
#include <resources/Resources.h>
#include <resources/report_ids.h>
#include <resources/reviewdoc_ids.h>

namespace {

constexpr UINT kClosePreview = 58112;
constexpr UINT kShowReport = 57609;
constexpr int kWizardTemplateMethod = 6;

// Order does not count: {5, 7} matches {7, 5}.
bool sameIds(const Ids& a, const Ids& b)
{
    if (a.size() != b.size())
        return false;
    return std::all_of(a.begin(), a.end(), [&](quint32 id) { return b.Find(id) >= 0; });
}

// Joining works one way only: a result set may be added to shown results, but results may not be
// added to a shown result set.
bool kindsMayJoin(int newKind, int currentKind)
{
    return newKind == currentKind || (newKind == DbClassResultSet && currentKind == DbClassResult) ||
           (newKind == DbClassSampleSet && currentKind == DbClassChromatogram);
}

} // namespace

int CRptDoc::PreviewObjects(const Ids& ids, int kind)
{
    if (ids.empty() || kind == 0 || m_busy)
        return 1;
    // Held for the whole call, since the message boxes and dialogs inside keep dispatching
    // messages. A preview request arriving meanwhile returns 1 and changes nothing.
    m_busy = true;
    const int result = SetObjects(ids, kind, true);
    if (result != 0) {
        Generate();
        UpdateAllViews(nullptr, reporthint::kNewReport.code);
        SendCommandToMain(kShowReport);
    } else if (kind != DbClassMethod) {
        // Methods are excepted because SetObjects also answers 0 after opening one in layout mode,
        // and the report window must then stay.
        PostToMain(WM_COMMAND, kClosePreview);
    }
    m_busy = false;
    return result;
}

int CRptDoc::PreviewObjectsWithMethod(const Ids& ids, int kind, const CString& method)
{
    if (ids.empty() || kind == 0 || m_busy)
        return 1;
    m_busy = true;
    // Opened before the objects are set, so that BuildObjectSets splits them by this method's
    // scope. If it does not open, SetObjects asks the user for one.
    const bool opened = !method.IsEmpty() && OpenMethod(&method) != 0;
    const int result = SetObjects(ids, kind, !opened);
    if (result != 0) {
        Generate();
        UpdateAllViews(nullptr, reporthint::kNewReport.code);
        SendCommandToMain(kShowReport);
    } else if (kind != DbClassMethod) {
        PostToMain(WM_COMMAND, kClosePreview);
    }
    m_busy = false;
    return result;
}

void CRptDoc::ExpandContainerIds(Ids& ids, int& kind) const
{
    // Other kinds pass unchanged; an unsupported kind is reported later, in BuildObjectSets.
    if (kind != DbClassResultSet && kind != DbClassSampleSet)
        return;
    reportentries::ConvertKind(ids, kind);
}

int CRptDoc::AskReplaceOrAdd(Ids& ids, int kind, bool& askForMethod)
{
    const int answer = AfxMessageBox(Environment::IsTolvane2() ? IDS_REPORT_REPLACE_OR_ADD2 : IDS_REPORT_REPLACE_OR_ADD,
                                     MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return 2;
    if (answer == IDYES) {
        m_currentEntry = 0;
        return 0;
    }
    // The document holds a single kind for all objects, so kinds that do not fit can only replace
    // the list, after a second question.
    if (!kindsMayJoin(kind, m_kind)) {
        if (AfxMessageBoxFormat(IDS_LOAD_KIND_CHANGE, MB_YESNO | MB_ICONQUESTION, UINT(-1),
                                Resources::string(IDS_REPORT_KIND_CHANGE_NOTE)) != IDYES)
            return 2;
        m_currentEntry = 0;
        return 0;
    }
    // Added objects start the entries after the ones shown.
    const int previousEntry = m_currentEntry;
    // With one entry per object and 3 objects shown, index 3 is the first added object.
    // BuildObjectSets goes back to 0 for the other scopes.
    m_currentEntry = int(m_objects.size());
    Ids merged = m_objects;
    bool appended = false;
    for (quint32 id : ids)
        if (merged.Find(id) < 0) {
            merged.push_back(id);
            appended = true;
        }
    if (!appended)
        m_currentEntry = previousEntry;
    ids = merged;
    // The list only grew, so SetObjects keeps the method in use and skips ChooseMethod.
    askForMethod = false;
    return 1;
}

// Works in a fixed order: report methods may be opened for layout, the ids are checked, the list
// is compared or merged with the current one, a method is chosen, and last the entries are built.
// A repeated request for the same objects returns 1 early and keeps entries and pages.
int CRptDoc::SetObjects(Ids ids, int kind, bool askForMethod)
{
    bool openedForLayout = false;
    if (kind == DbClassMethod && !Environment::IsTolvane2()) {
        Ids left;
        for (quint32 id : ids) {
            if (Method::TypeFromID(id) == Method::kReportMethod &&
                AfxMessageBoxFormat(IDS_REPORT_OPEN_LAYOUT, MB_YESNO | MB_ICONQUESTION, UINT(-1),
                                    Method::NameFromID(id)) == IDYES) {
                // A method opened for layout leaves the list; one that is declined or cannot be
                // made current stays in it as an object to report on.
                if (ReplaceMethod(Method::FetchPoly(id)) != 0) {
                    openedForLayout = true;
                    PostToMain(WM_COMMAND, 23122); // the layout mode of the report window
                    continue;
                }
            }
            left.push_back(id);
        }
        ids = left;
    }
    {
        CWaitCursor wait;
        RgAssist::CheckIds(ids, kind, 1);
    }
    if (ids.empty()) {
        // No message when the list is empty only because its methods went to layout mode.
        if (!openedForLayout)
            AfxMessageBox(IDS_REPORT_NO_OBJECTS, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (!m_objects.empty()) {
        // Expanded before comparing, so a result set whose results are already shown counts as the
        // same objects.
        ExpandContainerIds(ids, kind);
        if (kind == m_kind && sameIds(ids, m_objects))
            return 1;
        if (AskReplaceOrAdd(ids, kind, askForMethod) == 2)
            return 1;
    }
    // A cancelled method choice leaves the objects, entries and method as they were.
    const Ids previousObjects = m_objects;
    const int previousKind = m_kind;
    const int previousEntry = m_currentEntry;
    m_idle = false;
    m_objects = ids;
    m_kind = kind;
    int result = 1;
    if (askForMethod) {
        result = ChooseMethod();
        if (result == 0) {
            m_objects = previousObjects;
            m_kind = previousKind;
            m_currentEntry = previousEntry;
        }
    }
    // Runs after the method choice because the split uses the chosen method's scope.
    if (result != 0)
        BuildObjectSets();
    m_idle = true;
    return result;
}

int CRptDoc::SetObjectsFromClipboard(const ClipBoardIds& list)
{
    if (list.kind == 31) {
        AfxMessageBox(IDS_REPORT_KIND_UNSUPPORTED, MB_OK | MB_ICONSTOP);
        return 0;
    }
    const ProjectContext* context = ProjectContext::Current();
    const CString project = context ? context->ProjectName() : CString();
    // These four kinds are accepted from any project; the ids of other kinds are taken only when
    // the list names the current project.
    if (list.kind == 22 || list.kind == 23 || list.kind == 24 || list.kind == 84 || list.project == project)
        return SetObjects(list.ids, list.kind, true);
    AfxMessageBoxFormat(IDS_REPORT_OTHER_PROJECT, MB_OK | MB_ICONEXCLAMATION, UINT(-1), list.project, project);
    return 0;
}

void CRptDoc::BuildObjectSets()
{
    CWaitCursor wait;
    // Cleared first, so each early return below leaves no entries and Generate then produces no
    // pages.
    m_entries.clear();
    if (m_objects.empty())
        return;
    Ids ids = m_objects;
    int kind = m_kind;
    if (kind == DbClassMethod) {
        const size_t before = ids.size();
        std::erase_if(ids, [](quint32 id) { return Method::TypeFromID(id) == kWizardTemplateMethod; });
        // The size difference is the number left out: 5 ids before and 3 after report 2.
        if (ids.size() != before)
            AfxMessageBoxFormat(IDS_REPORT_METHODS_LEFT_OUT, MB_OK | MB_ICONSTOP, UINT(-1), int(before - ids.size()));
    }
    if (!reportentries::ConvertKind(ids, kind)) {
        AfxMessageBox(IDS_REPORT_KIND_UNSUPPORTED, MB_OK | MB_ICONSTOP);
        return;
    }
    // The converted ids and kind replace the originals, so later comparisons in SetObjects run
    // against what is really reported.
    m_objects = ids;
    m_kind = kind;
    const int scope = m_method.entryScope;
    bool noRows = false;
    m_entries = reportentries::ByScope(m_objects, m_kind, scope, noRows);
    if (noRows)
        AfxMessageBox(scope == RptMethod::kEntryPerVial ? IDS_REPORT_NO_VIALS : IDS_REPORT_NO_INJECTIONS,
                      MB_OK | MB_ICONINFORMATION);
    // Only with one entry per object does an object's index also name its entry. In other scopes,
    // or past the end, the first entry is shown.
    if (scope != RptMethod::kEntryPerObject || m_currentEntry >= int(m_entries.size()))
        m_currentEntry = 0;
    m_generator.SetKind(m_kind);
    if (m_entries.empty())
        m_generator.GetIds().clear();
    else
        m_generator.GetIds() = m_entries[size_t(m_currentEntry)];
    m_method.ResetData();
    // The entries have changed, so pages generated earlier no longer match and the next Generate
    // must run.
    m_needsGeneration = true;
}
