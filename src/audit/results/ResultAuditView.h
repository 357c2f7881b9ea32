// The result audit viewer: a window of its own beside the review, listing the review's loaded results
// (an unsaved one under its chromatogram id in place of the stored result it replaces) above, and below,
// on pages, what happened to the current one on or after a from date. Choosing a result here chooses it
// in the review; the review's current result is the one the pages show.
#pragma once

#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CStatusBar.h>
#include <framework/ui/windows/CToolBar.h>
#include <memory>
#include <model/data/CheckedResult.h>
#include <views/MFormView.h>

class CCmdUI;
class CFrameWnd;
class ResultTrailsTabCtrl;
class ReviewDoc;
class TableControl;

class ResultAuditView : public MFormView
{
    DECLARE_DYNCREATE(ResultAuditView)
public:
    static constexpr const char* kLayoutOwner = "ResultAuditViewer";
    static constexpr const char* kLayoutName = "Properties";

    ResultAuditView();
    ~ResultAuditView() override;

    // Opens the viewer for the review in a window of its own; the view, or null when the window could
    // not be made.
    static ResultAuditView* Open(ReviewDoc& review);

    // The frame's menu and status bar; 0, or -1 when the status bar cannot be made.
    int SetUpFrame(CFrameWnd* frame);
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;

    ReviewDoc* GetReviewDoc() const;
    const CheckedResults& Checked() const { return m_checked; }
    ResultTrailsTabCtrl* Tabs() const { return m_tabs.get(); }
    TableControl* ResultsTable() const;

    // Loads the review's loaded results; `full` starts the list afresh. Nothing when the review has no
    // current result, or its current result is the one last loaded.
    void LoadCheckedResults(bool full);
    // The date control's date becomes the pages' from date; the pages load again.
    void ApplyDate();
    // 0, or the status of the failed store (the person has been told).
    int StoreLayout();
    void ResetLayout();
    // Find next on the current page when it is a method page; 0 when the viewer has no pages yet.
    int FindInActiveTab();

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDestroy() override;
    void OnResultSelected(NMHDR* pNotify, LRESULT* pResult);
    void OnHeadingClicked(NMHDR* pNotify, LRESULT* pResult);
    void OnDateEdited(NMHDR* pNotify, LRESULT* pResult);
    void OnApply();
    void OnStoreLayout();
    void OnResetLayout();
    void OnCloseViewer();
    void OnToggleDifferences();
    void OnToggleHighlight();
    void OnUpdatePageCommand(CCmdUI* pCmdUI);
    void OnFind();
    void OnFindNext();
    void OnClearFound();
    DECLARE_MESSAGE_MAP()

private:
    void layout();
    void setUpColumns();
    void showRows(bool changed);
    void selectCurrentRow();
    void createTabs();
    void loadLayoutRecord();
    CheckedResult* makeChecked(const Result& source) const;
    CheckedResult* fetchChecked(quint32 resultId) const;

    CheckedResults m_checked;
    FieldDefs m_columns;
    quint32 m_lastLoaded;
    std::unique_ptr<ResultTrailsTabCtrl> m_tabs;
    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    CMenu m_menu;
    // Set while a selection made here is passed on to the review, and while the view selects a row
    // itself: neither is a person's choice to pass on.
    bool m_passingSelection = false;
    bool m_selectingRow = false;
    bool m_ascending = false;
};
