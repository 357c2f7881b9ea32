// The pages of the result audit viewer on a tab strip: each page a modeless child dialog of the strip's
// parent placed below the tabs, the current one shown. It keeps the from date every page reads when it loads.
#pragma once

#include <base/data/OraDate.h>
#include <framework/ui/windows/CTabCtrl.h>
#include <memory>
#include <vector>

class AuditViewBaseTab;
class CArchive;
class ReviewDoc;

class ResultTrailsTabCtrl : public CTabCtrl
{
public:
    explicit ResultTrailsTabCtrl(ReviewDoc* document);
    ~ResultTrailsTabCtrl() override;

    // Three months before `now`, on the same day where the month has it, else on the month's last day;
    // the time of day and the zone stay.
    static OraDate DefaultFromDate(const OraDate& now);
    void SetDefaultFromDate();
    const OraDate& FromDate() const { return m_fromDate; }
    void SetFromDate(const OraDate& date) { m_fromDate = date; }

    // Inserts the tabs and makes the pages (the first shown); false when a page could not be made.
    bool CreatePages();
    int PageCount() const { return int(m_pages.size()); }
    AuditViewBaseTab* Page(int index) const;
    AuditViewBaseTab* CurrentPage() const { return Page(m_current); }
    int CurrentIndex() const { return m_current; }
    // Where the pages go, in the coordinates of the tab strip's parent: below the tabs.
    void SetPageArea(const CRect& area);
    // Makes the page current and shows it in its place, the others hidden.
    void SelectPage(int index);
    void LoadAll();
    // The default from date, the first page current, every page's defaults.
    void Reset();
    // The tab control's part of the viewer's layout record: its mark, the from date, the current page,
    // then every page's record in page order.
    void Serialize(CArchive& ar);

protected:
    void OnSelChange(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void placePages();

    ReviewDoc* m_document;
    std::vector<std::unique_ptr<AuditViewBaseTab>> m_pages;
    OraDate m_fromDate;
    int m_current = 0;
    CRect m_area;
};
