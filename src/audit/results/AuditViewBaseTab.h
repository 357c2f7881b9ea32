// A page of the result audit viewer: a modeless child dialog on the viewer's tab control that fills
// itself for the review's current result. The base keeps what every page stores in the viewer's layout
// record: whether all values or only the differences show, whether differences are marked, the find
// options, the search text and its history.
#pragma once

#include <base/ui/MDialog.h>
#include <framework/core/CString.h>
#include <vector>

class CArchive;
class ResultTrailsTabCtrl;
class ReviewDoc;
class Result;
class RvData;

class AuditViewBaseTab : public MDialog
{
    DECLARE_DYNAMIC(AuditViewBaseTab)
public:
    AuditViewBaseTab(UINT templateId, ReviewDoc* document, ResultTrailsTabCtrl* tabs);
    ~AuditViewBaseTab() override;

    // Made as a modeless child of the tab control.
    BOOL CreatePage();
    UINT TemplateId() const { return m_templateId; }

    // Fills the page for the review's current result; nothing without one.
    virtual void LoadPage() {}
    // Forgets the page's table layouts and modes.
    virtual void ResetPage();
    // The page's part of the viewer's layout record.
    virtual void SerializePage(CArchive& ar);
    // Between all values and only the differing ones; between marking the differences and not.
    virtual void ToggleDifferencesOnly() {}
    virtual void ToggleHighlight() {}
    bool ShowsAll() const { return m_showAll; }
    bool Highlights() const { return m_highlight; }

protected:
    // The review's current entry when it has a result, else null.
    RvData* currentEntry() const;
    Result* currentResult() const;
    virtual void OnSizePage(int /*cx*/, int /*cy*/) {}
    void OnSize(UINT nType, int cx, int cy) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    // A page is a child window of the viewer's form, not a window of its own.
    BOOL CreateDialogWindow(CWnd* pOwner) override;
    // Return and Escape belong to the viewer's window, not to a page.
    void OnOK() override {}
    void OnCancel() override {}
    DECLARE_MESSAGE_MAP()

protected:
    ReviewDoc* m_document;
    ResultTrailsTabCtrl* m_tabs;
    bool m_showAll = true;
    bool m_highlight = true;
    // Match case, all columns, column 1, column 2, column 3, whole cell.
    qint32 m_findOptions[6] = {1, 1, 0, 0, 0, 1};
    CString m_searchText;
    std::vector<CString> m_history;

private:
    UINT m_templateId;
};
