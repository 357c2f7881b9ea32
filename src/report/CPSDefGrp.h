// The group-definition page of the report defaults: the shared definitions every project may use beside
// the current project's own. A definition moves from one to the other (button, double click, or a drag
// from one tree onto the other) when the other has no definition of its name, and is deleted from either
// after a question. Both need the right to change report methods, since a move deletes the definition
// where it was.
#pragma once

#include <base/ui/MPropertyPage.h>
#include <framework/ui/windows/CTreeCtrl.h>
#include <memory>

class COleDropTarget;
class DrawDef;
class SqlConnection;

class CPSDefGrp : public MPropertyPage
{
    DECLARE_DYNAMIC(CPSDefGrp)
public:
    enum Scope
    {
        kShared = 1,
        kProject = 2
    };

    CPSDefGrp();
    ~CPSDefGrp() override;

    BOOL OnInitDialog() override;
    // Whether a definition moved or was deleted since the page opened (the group trees then rebuild).
    bool Changed() const { return m_changed; }
    CTreeCtrl& Tree(int scope) { return scope == kShared ? m_shared : m_project; }
    // The definition selected in the scope's tree, or null for a kind's node or no selection.
    DrawDef* Selected(int scope);
    // Moves the definition selected in `from`'s tree to the other scope; true when it moved.
    bool MoveSelected(int from);
    // Deletes the definition selected in the scope's tree after the question; true when it went.
    bool DeleteSelected(int scope);

    // Drags (CPSDefGrpDrag.cpp). The format a dragged definition travels in.
    static constexpr const char* kDefinitionListFormat = "DrawDef List";
    // Whether a drag that started in the other scope's tree is under way: only such a drag may drop.
    bool AcceptsDropInto(int scope) const;
    // A definition dragged from the other tree let go over `scope`'s tree: refused (said) when that
    // tree holds its name, else it moves there as with the buttons. True when it moved.
    bool DropDefinition(int scope, const DrawDef& definition);

protected:
    void OnDestroy() override;
    void OnSelChanged(NMHDR* header, LRESULT* result);
    void OnSharedDoubleClick(NMHDR* header, LRESULT* result);
    void OnProjectDoubleClick(NMHDR* header, LRESULT* result);
    void OnSharedBeginDrag(NMHDR* header, LRESULT* result);
    void OnProjectBeginDrag(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void Fill(int scope);
    void UpdateEnabling();
    HTREEITEM FindName(int scope, const CString& name);
    // Stores the definition in `to`'s scope and removes it from the other one, then shows it in `to`'s
    // tree; the caller takes the item out of the other tree. False (said) when either step failed.
    bool Transfer(int to, const DrawDef& definition);
    // Deletes the item of a moved definition from the scope's tree, with the definition it holds.
    void DeleteItem(int scope, HTREEITEM item);
    void RegisterDropTargets();
    void BeginDrag(int scope, HTREEITEM item);

    CTreeCtrl m_shared;
    CTreeCtrl m_project;
    bool m_changed = false;
    // The scope whose tree a drag started in, 0 while none is under way.
    int m_dragging = 0;
    bool m_dragMoved = false;
    std::unique_ptr<COleDropTarget> m_sharedTarget;
    std::unique_ptr<COleDropTarget> m_projectTarget;
};
