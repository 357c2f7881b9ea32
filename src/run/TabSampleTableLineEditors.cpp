// The sample table's context menu: the line-parameter editors of the system's instruments, each on the
// line of the only selected row (or of the row whose cell is current).
#include "CDrummelinDoc.h"
#include "HtmlEditorDlg.h"
#include "TabSampleTableView.h"

#include <algorithm>
#include <framework/ui/windows/CMenu.h>
#include <resources/Resources.h>
#include <resources/panels_ids.h>

// Opens nothing when no line qualifies or the document has no editors, instead of a menu with an
// empty submenu.
void TabSampleTableView::ExecutePopupMenu(CPoint screenPoint)
{
    SampleSetLine* line = PopupLine();
    CMenu editors;
    editors.CreatePopupMenu();
    if (line == nullptr || !FillHtmlEditorMenu(editors))
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    // Detach hands the submenu's handle to the outer menu, which destroys its submenus with
    // itself; without it both CMenu objects would own the same handle.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(editors.Detach()),
                    Resources::string(IDS_LINE_PARAMETER_EDITORS));
    // TPM_RETURNCMD returns the chosen command here instead of sending it to the window; a
    // dismissed menu gives 0, which RunHtmlEditor looks up like any other command.
    const UINT chosen = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screenPoint.x, screenPoint.y, this));
    RunHtmlEditor(chosen, line);
}

SampleSetLine* TabSampleTableView::PopupLine()
{
    const std::vector<int> selected = Table().GetSelectedRows();
    // A current cell decides by its own row; otherwise exactly one row must be selected. With rows
    // 2 and 5 selected the result is -1, and no menu opens.
    const int row = Table().GetSelState() == TableInteractor::SelCell ? Table().EditRow()
                    : selected.size() == 1                            ? selected[0]
                                                                      : -1;
    // The empty row at the end has no line yet to hold parameters.
    if (row < 0 || IsNewLineRow(row))
        return nullptr;
    return RowLine(row);
}

bool TabSampleTableView::FillHtmlEditorMenu(CMenu& popup) const
{
    const CDrummelinDoc* doc = GetDocument();
    if (doc == nullptr || doc->htmlEditors.empty())
        return false;
    for (const HtmlEditorData& editor : doc->htmlEditors)
        popup.AppendMenu(MF_STRING, editor.command, editor.menuText);
    return true;
}

bool TabSampleTableView::RunHtmlEditor(UINT command, SampleSetLine* line)
{
    const CDrummelinDoc* doc = GetDocument();
    if (doc == nullptr || line == nullptr)
        return false;
    const auto editor = std::find_if(doc->htmlEditors.begin(), doc->htmlEditors.end(),
                                     [command](const HtmlEditorData& e) { return e.command == command; });
    if (editor == doc->htmlEditors.end())
        return false;
    HtmlEditorDlg dialog(editor->menuText, editor->titleText, editor->pageAddress, editor->size,
                         line->parameterXml, this);
    // Only OK writes the XML back and marks the table modified. A cancel still returns true, since
    // the result says that an editor was opened, not that the line changed.
    if (dialog.DoModal() == IDOK) {
        line->parameterXml = dialog.Xml();
        SetModified(true);
    }
    return true;
}
