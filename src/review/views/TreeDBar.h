// The review navigator: a bar beside the review window with the tree of the sets and injections loaded
// for review (a sample set's injections with their channels, a result set's injections with their results,
// or injections on their own). Selecting an injection, channel or result node loads that injection's
// channels (results) into the review in place of the previous injection's; the injection commands move the
// selection from injection to injection.
#pragma once

#include <base/data/Ids.h>
#include <base/ui/MDialogBar.h>
#include <framework/ui/windows/CTreeCtrl.h>
#include <vector>

class ReviewDoc;

class TreeDBar : public MDialogBar
{
    DECLARE_DYNAMIC(TreeDBar)
public:
    TreeDBar();
    ~TreeDBar() override;

    // Makes the bar from its template, docked on the frame's left side, for the document's data.
    BOOL CreateFor(CFrameWnd* frame, ReviewDoc* doc);

    int GetNodeCount() const { return int(m_nodes.size()); }
    // Empties the tree and the counters.
    void Clear();
    // Fills the tree with the sets' injections and their channels, or with the injections and their
    // channels; what it held goes.
    void FillSampleSet(const Ids& setIds);
    void FillInjection(const Ids& injectionIds);
    void FillResultSet(const Ids& resultSetIds);
    // Fills the tree again for these sets, keeping the selected node selected when it is still there.
    void RefreshSampleSet(const Ids& setIds);
    void RefreshResultSet(const Ids& resultSetIds);
    // Selects the injection's node (the first injection of the set), which loads its channels; nothing
    // when it is not in the tree.
    void SelectInjection(quint32 injectionId);
    void SelectFirstInjectionOfSampleSet(quint32 setId);
    void SelectFirstInjectionOfResultSet(quint32 resultSetId);
    // Selects the injection after or before the selected node's (from a set node, or with nothing
    // selected, the first injection).
    void SelectNextInjection();
    void SelectPreviousInjection();
    // Whether the selected node is the first or the last injection (or one of its channels).
    bool IsAtFirstInjection() const { return m_bAtFirstInjection != 0; }
    bool IsAtLastInjection() const { return m_bAtLastInjection != 0; }
    // The injection whose channels the review holds; null before one was selected.
    quint32 GetLoadedInjection() const { return m_loadedInjection; }

protected:
    void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    enum class Kind
    {
        SampleSet,
        ResultSet,
        Injection,
        Channel,
        Result,
    };
    struct Node
    {
        Kind kind;
        quint32 id;
        quint32 injectionId; // the injection of an injection, channel or result node
        HTREEITEM item;
        quint32 resultSetId = 0; // the result set an injection or result node was listed from
    };

    CTreeCtrl* tree() const;
    static bool isSetNode(const Node& node);
    // Fills the tree anew through `fill`, keeping the selected node selected when it is still there.
    void refill(void (TreeDBar::*fill)(const Ids&), const Ids& ids);
    void addInjection(quint32 injectionId, HTREEITEM parent);
    void addResultSetInjection(quint32 resultSetId, quint32 injectionId, HTREEITEM parent);
    HTREEITEM addSet(Kind kind, quint32 id, const CString& name);
    void selectFirstInjectionOf(Kind kind, quint32 setId);
    const Node* nodeOf(HTREEITEM item) const;
    const Node* selectedNode() const;
    // The injection nodes in tree order.
    std::vector<const Node*> injections() const;
    void selectNode(const Node& node);
    // Loads the node's injection unless the review holds it already and makes its channel current.
    void nodeChosen(const Node& node);

    ReviewDoc* m_doc = nullptr;
    std::vector<Node> m_nodes;
    quint32 m_loadedInjection = 0;
    int m_bAtFirstInjection = 0;
    int m_bAtLastInjection = 0;
};
