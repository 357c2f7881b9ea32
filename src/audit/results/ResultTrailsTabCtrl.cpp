/*
 * Owns the audit pages and keeps the tab strip, the current index and the page windows in step.
 * Tabs and pages share one index, fixed by the order in CreatePages. Selection, whether by click
 * or by code, goes through SelectPage, and placePages then moves every page window and shows just
 * the current one. The from date is held here so that the pages can ask for it when LoadAll makes
 * them load.
 */
#include "ResultTrailsTabCtrl.h"

#include "AuditViewBaseTab.h"
#include "AuditViewMethodTabs.h"
#include "CompareResultsTab.h"
#include "ResultTrailTab.h"

#include <framework/core/CArchive.h>
#include <framework/ui/windows/ControlNotify.h>
#include <resources/Resources.h>
#include <resources/audit_ids.h>

BEGIN_MESSAGE_MAP(ResultTrailsTabCtrl, CTabCtrl)
ON_NOTIFY_REFLECT(TCN_SELCHANGE, &ResultTrailsTabCtrl::OnSelChange)
END_MESSAGE_MAP()

ResultTrailsTabCtrl::ResultTrailsTabCtrl(ReviewDoc* document) : m_document(document)
{
    SetDefaultFromDate();
}

ResultTrailsTabCtrl::~ResultTrailsTabCtrl()
{
    // The windows are destroyed while their page objects still exist; the vector frees the objects
    // afterwards.
    for (auto& page : m_pages)
        if (page->m_hWnd != nullptr)
            page->DestroyWindow();
}

OraDate ResultTrailsTabCtrl::DefaultFromDate(const OraDate& now)
{
    OraDate from = now;
    // Calendar months: 31 May 2100 goes back to 28 February 2100, not to a 29th the year lacks.
    return from.AddMonths(-3);
}

void ResultTrailsTabCtrl::SetDefaultFromDate()
{
    m_fromDate = DefaultFromDate(OraDate::GetCurrentDateTime(CString()));
}

bool ResultTrailsTabCtrl::CreatePages()
{
    // Old tabs and pages go first, so a second call rebuilds the set instead of adding to it.
    DeleteAllItems();
    m_pages.clear();
    InsertItem(0, Resources::string(IDS_RESULT_AUDIT_TRAIL_TAB));
    m_pages.push_back(std::make_unique<ResultTrailTab>(m_document, this));
    InsertItem(1, Resources::string(IDS_RESULT_COMPARE_TAB));
    m_pages.push_back(std::make_unique<CompareResultsTab>(m_document, this));
    InsertItem(2, Resources::string(IDS_RESULT_AUDIT_PROC_METHOD_TAB));
    m_pages.push_back(std::make_unique<AuditViewProcMethodTab>(m_document, this));
    InsertItem(3, Resources::string(IDS_RESULT_AUDIT_SAMPLE_SET_METHOD_TAB));
    m_pages.push_back(std::make_unique<AuditViewSampleSetMethodTab>(m_document, this));
    InsertItem(4, Resources::string(IDS_RESULT_AUDIT_INST_METHOD_TAB));
    m_pages.push_back(std::make_unique<AuditViewInstMethodTab>(m_document, this));
    InsertItem(5, Resources::string(IDS_RESULT_AUDIT_METHOD_SET_TAB));
    m_pages.push_back(std::make_unique<AuditViewMethSetTab>(m_document, this));
    bool made = true;
    // CreatePage stands before made in the test so that short-circuiting cannot skip it: after one
    // failure the remaining pages are still created.
    for (auto& page : m_pages)
        made = page->CreatePage() && made;
    m_current = 0;
    SetCurSel(0);
    placePages();
    return made;
}

AuditViewBaseTab* ResultTrailsTabCtrl::Page(int index) const
{
    // Any index outside the vector gives null, including the -1 that GetCurSel returns when no tab
    // is selected.
    return index >= 0 && index < int(m_pages.size()) ? m_pages[size_t(index)].get() : nullptr;
}

void ResultTrailsTabCtrl::SetPageArea(const CRect& area)
{
    m_area = area;
    placePages();
}

void ResultTrailsTabCtrl::placePages()
{
    const CRect place = m_area;
    for (int i = 0; i < PageCount(); ++i) {
        AuditViewBaseTab* page = Page(i);
        if (page->m_hWnd == nullptr)
            continue;
        page->MoveWindow(place);
        page->ShowWindow(i == m_current ? SW_SHOW : SW_HIDE);
    }
}

void ResultTrailsTabCtrl::SelectPage(int index)
{
    if (Page(index) == nullptr)
        return;
    // Set before placePages, which decides from m_current which window to show.
    m_current = index;
    SetCurSel(index);
    placePages();
}

void ResultTrailsTabCtrl::LoadAll()
{
    for (auto& page : m_pages)
        if (page->m_hWnd != nullptr)
            page->LoadPage();
}

void ResultTrailsTabCtrl::Reset()
{
    // The date changes before the pages are reset; nothing is loaded here.
    SetDefaultFromDate();
    for (auto& page : m_pages)
        page->ResetPage();
    SelectPage(0);
}

void ResultTrailsTabCtrl::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << qint32(-1) << m_fromDate << qint32(m_current);
        for (auto& page : m_pages)
            page->SerializePage(ar);
        return;
    }
    qint32 mark = 0, current = 0;
    OraDate from;
    ar >> mark >> from >> current;
    // Pages read in the order they were written. Their records carry no index, so a changed page
    // order would give each page another's data.
    for (auto& page : m_pages)
        page->SerializePage(ar);
    // An unset date in the record leaves the present from date in force.
    if (from.IsSet())
        m_fromDate = from;
    // An index without a page falls back to the first: 9 with six pages becomes 0.
    m_current = Page(current) != nullptr ? current : 0;
}

void ResultTrailsTabCtrl::OnSelChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // TCN_SELCHANGE arrives after the strip has moved its selection, so this is already the new
    // tab.
    const int index = GetCurSel();
    if (Page(index) == nullptr)
        return;
    SelectPage(index);
    if (AuditViewBaseTab* page = CurrentPage()) {
        page->EnableWindow(TRUE);
        page->SetFocus();
    }
}
