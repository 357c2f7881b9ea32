// The view-filter editor: the grid of one view filter in a window of its own beside the project window,
// with a Filter menu that stores it under its name or another and removes it, and a Columns menu that
// adds fields of its table as columns and removes them. The project table that
// opens it hands over the filter; the other tables learn of a store or a removal through the hints of
// ViewFilterHints.h.
#pragma once

#include "ViewFilterTable.h"

class CCmdUI;

class ViewFilterEditor : public ViewFilterTable
{
    DECLARE_DYNCREATE(ViewFilterEditor)
public:
    ViewFilterEditor();
    ~ViewFilterEditor() override;

    // What the editor's owner tells it: with kFilterEditorProjects the projects it edits for changed
    // or the project window closes, and the editor closes its window.
    void DoUpdate(CView* pSender, uint32_t lHint, CObject* pHint);

protected:
    // Stores under the filter's name; a default filter asks for a name first.
    void OnSave();
    void OnSaveAs();
    void OnDelete();
    // The default filter is stored under a name of its own, never removed.
    void OnUpdateDelete(CCmdUI* pCmdUI);
    // Fields of the filter's table join as columns before the current one (after the last when the
    // cursor is on none); the current column goes with its conditions and sort direction.
    void OnAddColumns();
    void OnUpdateAddColumns(CCmdUI* pCmdUI);
    void OnRemoveColumn();
    void OnUpdateRemoveColumn(CCmdUI* pCmdUI);
    void closeWindow();
    DECLARE_MESSAGE_MAP()

private:
    bool isDefaultFilter() const;
    void store(const CString& name);
};
