// The review navigator: a bar beside the review window with the tree of what was loaded for review (a
// sample set's samples, injections and channels; a result set's injections and results; injections on
// their own). Choosing an injection loads its channels (results) into the review in place of the previous
// injection's; channel nodes are never chosen themselves, and Up and Down step from injection to injection.
#pragma once

#include "TreeChannels.h"

#include <base/data/Ids.h>
#include <base/ui/MDialogBar.h>
#include <review/TreeNotify.h>
#include <unordered_map>

class ReviewDoc;

class TreeDBar : public MDialogBar
{
    DECLARE_DYNAMIC(TreeDBar)
public:
    TreeDBar();
    ~TreeDBar() override;

    // Makes the bar from its template, docked on the frame's left side, for the document's data.
    BOOL CreateFor(CFrameWnd* frame, ReviewDoc* doc);

    // The nodes of the tree, and the channel (result) rows behind them.
    int GetNodeCount() const;
    int GetRowCount() const { return int(m_rows.size()); }
    // Empties the tree and the rows; both steps are off.
    void Clear();
    // Adds the sets (injections) to the tree and chooses the first injection added. Sets replace what the
    // tree held; injections join the list under its root.
    void FillSampleSet(const Ids& setIds);
    void FillResultSet(const Ids& resultSetIds);
    void FillInjection(const Ids& injectionIds);
    // Fills the tree again for these sets, choosing again the node that was selected when it is still there.
    void RefreshSampleSet(const Ids& setIds);
    void RefreshResultSet(const Ids& resultSetIds);
    // Chooses the injection's node (the first injection of the set); nothing when it is not in the tree.
    void SelectInjection(quint32 injectionId);
    void SelectFirstInjectionOfSampleSet(quint32 setId);
    void SelectFirstInjectionOfResultSet(quint32 resultSetId);
    // Chooses the injection after or before the selected one (from a set or sample node, its first one);
    // nothing when the views keep what they show.
    void SelectNextInjection();
    void SelectPreviousInjection();
    // Whether the chosen injection is the first (last) of the tree; both with nothing listed.
    bool IsAtFirstInjection() const { return m_bAtFirst != 0; }
    bool IsAtLastInjection() const { return m_bAtLast != 0; }
    // The injection whose channels the review holds; null before one was chosen.
    quint32 GetLoadedInjection() const { return m_loadedInjection; }
    const TreeNotify& GetNotify() const { return m_notify; }
    const TreeChannels& GetRows() const { return m_rows; }
    CTreeCtrl* GetTree() const;

    // Up and Down step between injections (and are consumed at either end); while the review is busy the
    // bar takes no keys and no clicks.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnSelChanging(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnSelectDeferred(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    enum class Kind
    {
        SampleSet,
        ResultSet,
        InjectionList,
        Sample,
        Injection,
        Channel,
    };
    HTREEITEM insertNode(Kind kind, const CString& text, HTREEITEM parent, quint32 data);
    Kind kindOf(HTREEITEM item) const;
    // Inserts the sample and injection nodes of the vial of row `first` under `parent`; answers the row
    // after the vial's run.
    size_t addSampleNodes(size_t first, HTREEITEM parent, HTREEITEM& sample);
    void fillSets(Kind kind, const Ids& setIds);
    void chooseFirstOf(HTREEITEM sample);
    void refresh(void (TreeDBar::*fill)(const Ids&), const Ids& ids);
    HTREEITEM findNode(HTREEITEM from, DWORD_PTR data, const CString& text) const;
    // The injection a step starts from, and whether it steps past it (else the step lands on it).
    HTREEITEM stepKey(bool& after) const;
    void step(bool forwards);
    void selectShown(HTREEITEM item);
    // Whether the views let the shown data change.
    bool viewsAgree() const;
    void injectionChosen(HTREEITEM item);

    ReviewDoc* m_doc = nullptr;
    TreeChannels m_rows;
    TreeNotify m_notify;
    std::unordered_map<HTREEITEM, Kind> m_kinds;
    HTREEITEM m_injectionListRoot = nullptr;
    quint32 m_loadedInjection = 0;
    int m_bAtFirst = 1;
    int m_bAtLast = 1;
};
