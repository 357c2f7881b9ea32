// Generating the current entry and showing its pages.
#include "CRptDoc.h"

#include "ReportHints.h"
#include <dialogs/MethodDlg.h>
#include <framework/core/CSingleLock.h>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/CWnd.h>
#include <model/data/MethSet.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/report_ids.h>
#include <views/report/PgFactory.h>

// Turns the current entry into pages and draws them. Generate does nothing until m_needsGeneration
// is set; for a method with content it then passes ids, kind and progress callback to the
// generator and runs it under the report lock, with the main window disabled. RenderPage draws the
// finished pages and notes those seen on screen. PreviewForMethodSet finds or builds a method,
// then relies on the order SetMethod, BuildObjectSets, Generate before it tells the views.
int CRptDoc::Generate()
{
    if (!m_needsGeneration)
        return 0;
    m_generator.SetActiveMethod(&m_method);
    // Paths that never reach the engine keep this value, so a missing or empty entry ends in the
    // message below.
    int result = RgRepGen::kNothingToReport;
    if (m_method.IsEmpty()) {
        result = m_generator.GenerateReport();
    } else {
        m_idle = false;
        CWnd* main = AfxGetMainWnd();
        if (main)
            main->EnableWindow(FALSE);
        m_method.ResetData();
        if (m_entries.empty() || m_currentEntry >= int(m_entries.size())) {
            m_generator.ClearMetafiles();
        } else {
            m_generator.GetIds() = m_entries[size_t(m_currentEntry)];
            m_generator.SetKind(m_kind);
            if (m_generator.GetIds().empty()) {
                m_generator.ClearMetafiles();
            } else {
                m_generator.SetProgress(progress);
                CSingleLock lock(&RgAssist::ReportLock(), TRUE);
                result = m_generator.GenerateReport();
            }
        }
        m_idle = true;
        // Viewed pages and annotations refer to pages by index, so they must not outlive the pages
        // they were made for.
        m_viewedPages.clear();
        DeleteAnnotations();
        if (result == RgRepGen::kGenerated)
            m_needsGeneration = false;
        if (main)
            main->EnableWindow(TRUE);
    }
    if (result == RgRepGen::kNothingToReport)
        AfxMessageBox(IDS_REPORT_NOTHING, MB_OK | MB_ICONEXCLAMATION);
    // Broken off by the user: nothing to say, and the next request generates again.
    return result == RgRepGen::kBrokenOff ? 0 : result;
}

int CRptDoc::RenderPage(CDC* dc, int page, const CRect& target)
{
    if (NumPages() == 0)
        return 1;
    // Each page is noted once because AllPagesViewed compares the list's size with the page count;
    // noting page 0 twice would pass for having seen a two-page report. Printing does not count.
    if (dc != nullptr && !dc->IsPrinting() &&
        std::find(m_viewedPages.begin(), m_viewedPages.end(), page) == m_viewedPages.end())
        m_viewedPages.push_back(page);
    const RptMethod* previous = m_generator.GetActiveMethod();
    m_generator.SetActiveMethod(&m_method);
    const int result = m_generator.RenderPage(dc, page, target);
    m_generator.SetActiveMethod(previous);
    return result;
}

int CRptDoc::PreviewForMethodSet(const Ids& chromIds, const CString& methodSetName)
{
    if (chromIds.empty() || m_busy)
        return 1;
    m_busy = true;
    Ids ids = chromIds;
    {
        CWaitCursor wait;
        RgAssist::CheckIds(ids, DbClassChromatogram, 1);
    }
    bool made = false;
    if (!ids.empty()) {
        m_idle = false;
        m_objects = ids;
        m_kind = DbClassChromatogram;
        std::unique_ptr<RptMethod> method;
        std::unique_ptr<Method> set = Method::FetchPoly(methodSetName, Method::kMethodSet);
        if (const auto* methodSet = dynamic_cast<const MethSet*>(set.get());
            methodSet != nullptr && !methodSet->reportMethodName.IsEmpty()) {
            std::unique_ptr<Method> opened =
                MethodDlg(IDS_REPORT_METHOD_TITLE).Open(Method::kReportMethod, methodSet->reportMethodName);
            if (auto* report = dynamic_cast<RptMethod*>(opened.get())) {
                // Ownership moves to the typed pointer; without the release both pointers would
                // delete the same method.
                opened.release();
                method.reset(report);
            }
        }
        // A missing method set, an empty report method name and a method that does not open all
        // end here.
        if (!method) {
            method = PgFactory::BuildMethod(m_kind, m_objects);
            method->SetName(Resources::string(AFX_IDS_UNTITLED));
        }
        made = SetMethod(*method) != 0;
        if (made)
            BuildObjectSets();
        m_idle = true;
    }
    if (made) {
        Generate();
        UpdateAllViews(nullptr, reporthint::kNewReport.code);
    } else if (CWnd* main = AfxGetMainWnd()) {
        // Posted, not sent, so the command is handled after this call has returned and m_busy is
        // clear again.
        main->PostMessage(WM_COMMAND, 58112, 0);
    }
    m_busy = false;
    return 1;
}
