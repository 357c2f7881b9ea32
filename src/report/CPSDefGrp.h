// The group-definition page of the report defaults: the shared definitions every project may use beside
// the current project's own. A definition moves from one to the other (button or double click) when the
// other has no definition of its name, and is deleted from either after a question. Both need the right
// to change report methods, since a move deletes the definition where it was.
#pragma once

#include <base/ui/MPropertyPage.h>
#include <framework/ui/windows/CTreeCtrl.h>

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

protected:
    void OnDestroy() override;
    void OnSelChanged(NMHDR* header, LRESULT* result);
    void OnSharedDoubleClick(NMHDR* header, LRESULT* result);
    void OnProjectDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void Fill(int scope);
    void UpdateEnabling();
    HTREEITEM FindName(int scope, const CString& name);

    CTreeCtrl m_shared;
    CTreeCtrl m_project;
    bool m_changed = false;
};
