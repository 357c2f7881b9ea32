// The project tree of a window that shows several projects: the family, the projects and their tables.
// Choosing a node focuses its project (or all of them, at the root) and shows its table; the tree's menu
// takes projects out of the window or opens one in the configuration manager; copied or dragged objects
// let go over a node are pasted into its project. The tree fills itself when the window shows several
// projects.
#pragma once

#include <framework/ui/clipboard/COleDropTarget.h>
#include <framework/ui/windows/CTreeView.h>
#include <memory>

class ProjectDoc;

class MObjectTreeView : public CTreeView
{
    DECLARE_DYNCREATE(MObjectTreeView)
public:
    // Item data of the two kinds of nodes that are not tables.
    static constexpr DWORD_PTR kFamilyNode = 100;
    static constexpr DWORD_PTR kProjectNode = 50;

    MObjectTreeView();
    ~MObjectTreeView() override;

    // Focuses the project of a project node (or every project, for the root) and shows the type; false
    // (message 22133) when that project is locked.
    bool FocusProjectNode(HTREEITEM item, int viewType);
    void ShowTypeForFocusedProject(int viewType);
    // The project a node stands for as a place to paste into: the family's for the root and its type
    // nodes, else the node's project.
    CString TargetProjectOf(HTREEITEM item) const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnContextMenu(CWnd* pWnd, CPoint point) override;
    void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    // Opens or closes the node and chooses it as a selection does.
    void OnDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRemoveProject();
    void OnUpdateRemoveProject(CCmdUI* pCmdUI);
    void OnRemoveAllProjects();
    void OnUpdateRemoveAllProjects(CCmdUI* pCmdUI);
    void OnEditProject();
    void OnUpdateEditProject(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    class DropTarget;
    ProjectDoc* projectDocument() const;
    void rebuild(ProjectDoc& document);
    void selectType(ProjectDoc& document, int viewType);
    void selectionChanged(ProjectDoc& document);
    void showContextMenu(CPoint screen);
    // After projects left the window: the bars, the view-filter editor and the run-samples window.
    void projectsLeft(ProjectDoc& document);
    void releaseProject(ProjectDoc& document, const CString& project);

    std::unique_ptr<DropTarget> m_dropTarget;
    bool m_filling = false; // the tree is being built: its selection changes are no one's choice
};
