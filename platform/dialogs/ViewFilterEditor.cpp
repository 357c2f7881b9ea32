/*
 * Turns the menu commands of the editor window into calls on the grid it inherits from
 * ViewFilterTable. Saving, removing and changing columns are done by the base class; this class
 * adds the questions to the person, the error messages and the enabling of menu items. Both save
 * commands end in store, and a default filter goes through the name dialog first. After a removal,
 * or when the owner says the projects changed, the window is asked to close.
 */
#include "ViewFilterEditor.h"

#include "OpenSaveViewFilterDlg.h"
#include "ViewFilterAddColumnsDlg.h"
#include "ViewFilterColumns.h"
#include "ViewFilterHints.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/vfcols_ids.h>
#include <resources/vfedit_ids.h>
#include <resources/viewfilter_ids.h>

IMPLEMENT_DYNCREATE(ViewFilterEditor, ViewFilterTable)

BEGIN_MESSAGE_MAP(ViewFilterEditor, ViewFilterTable)
ON_COMMAND(ID_VIEW_FILTER_SAVE, &ViewFilterEditor::OnSave)
ON_COMMAND(ID_VIEW_FILTER_SAVE_AS, &ViewFilterEditor::OnSaveAs)
ON_COMMAND(ID_VIEW_FILTER_DELETE, &ViewFilterEditor::OnDelete)
ON_UPDATE_COMMAND_UI(ID_VIEW_FILTER_DELETE, &ViewFilterEditor::OnUpdateDelete)
ON_COMMAND(ID_VIEW_FILTER_ADD_COLUMNS, &ViewFilterEditor::OnAddColumns)
ON_UPDATE_COMMAND_UI(ID_VIEW_FILTER_ADD_COLUMNS, &ViewFilterEditor::OnUpdateAddColumns)
ON_COMMAND(ID_VIEW_FILTER_REMOVE_COLUMN, &ViewFilterEditor::OnRemoveColumn)
ON_UPDATE_COMMAND_UI(ID_VIEW_FILTER_REMOVE_COLUMN, &ViewFilterEditor::OnUpdateRemoveColumn)
// Close here closes the editor's window, never the project document behind it.
ON_COMMAND(ID_FILE_CLOSE, &ViewFilterEditor::closeWindow)
END_MESSAGE_MAP()

ViewFilterEditor::ViewFilterEditor() = default;

ViewFilterEditor::~ViewFilterEditor() = default;

void ViewFilterEditor::DoUpdate(CView*, uint32_t lHint, CObject*)
{
    if (lHint == projecthint::kFilterEditorProjects)
        closeWindow();
}

bool ViewFilterEditor::isDefaultFilter() const
{
    // A filter without a name counts as a default one, as does the view type's default name in
    // upper or lower case.
    const CString& name = GetLastFilterName();
    return name.IsEmpty() || name.CompareNoCase(ViewFilter::GetDefaultName(GetViewType())) == 0;
}

void ViewFilterEditor::OnSave()
{
    if (isDefaultFilter())
        OnSaveAs();
    else
        store(GetLastFilterName());
}

void ViewFilterEditor::OnSaveAs()
{
    // The grid's edit belongs to the filter that is stored.
    if (!Table().CommitEdit())
        return;
    CString schema;
    std::vector<CString> names;
    // If the project's schema cannot be found, names stays empty and the dialog opens all the
    // same.
    if (SchemaOf(GetProjectName(), schema) == 0)
        ViewFilter::Names(GetViewType(), names, schema);
    OpenSaveViewFilterDlg dialog(Resources::string(IDS_SAVE_VIEW_FILTER), this);
    dialog.SetName(GetLastFilterName());
    if (dialog.AskNameToStore(names, isDefaultFilter() ? CString() : GetLastFilterName()) == IDOK)
        store(dialog.GetName());
}

void ViewFilterEditor::store(const CString& name)
{
    // StoreAs answers 0 on success; another code goes into the message together with the name.
    if (const int rc = StoreAs(name))
        AfxMessageBox(Resources::format(IDS_VIEW_FILTER_NOT_CHANGED, name, rc), MB_OK | MB_ICONERROR);
}

void ViewFilterEditor::OnDelete()
{
    // Checked here as well as in OnUpdateDelete, so that the rule does not rest on the state of
    // the menu item.
    if (isDefaultFilter())
        return;
    const CString name = GetLastFilterName();
    if (AfxMessageBox(Resources::format(IDS_VIEW_FILTER_DELETE_ASK, name), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    if (const int rc = RemoveFilter()) {
        AfxMessageBox(Resources::format(IDS_VIEW_FILTER_NOT_CHANGED, name, rc), MB_OK | MB_ICONERROR);
        return;
    }
    // Reached after a successful removal; when it is refused or fails, the editor stays open with
    // its filter.
    closeWindow();
}

void ViewFilterEditor::OnUpdateDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!isDefaultFilter());
}

void ViewFilterEditor::OnAddColumns()
{
    // A refused edit ends the command before the person is asked to choose fields.
    if (!CommitGridEdit())
        return;
    // Taken before the dialog opens, so that the place of insertion does not depend on where the
    // cursor is afterwards.
    const int before = CurrentColumn();
    ViewFilterAddColumnsDlg dialog(GetViewFilter(), this);
    if (dialog.DoModal() == IDOK)
        InsertColumns(before, dialog.GetChosen());
}

void ViewFilterEditor::OnUpdateAddColumns(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!ViewFilterColumns::Addable(GetViewFilter()).empty());
}

void ViewFilterEditor::OnRemoveColumn()
{
    // The column is read while a cell may still be open, so the one being edited counts as
    // current; RemoveColumn then commits that edit. With no current column the number is -1 and
    // nothing is removed.
    RemoveColumn(CurrentColumn());
}

void ViewFilterEditor::OnUpdateRemoveColumn(CCmdUI* pCmdUI)
{
    // A filter keeps at least one column to list.
    pCmdUI->Enable(CurrentColumn() >= 0 && GetViewFilter().columns.size() > 1);
}

void ViewFilterEditor::closeWindow()
{
    // Posted and not sent: the command or hint that asked for it returns before the window handles
    // the close.
    if (CFrameWnd* frame = GetParentFrame())
        frame->PostMessage(WM_CLOSE);
}
