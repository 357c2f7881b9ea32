/*
 * Puts a TableInteractor's grid into a child window and stands between it and the parent dialog.
 * Keys, characters and mouse messages go to the table first, and what it does not take falls
 * through to CWnd. In the other direction the table's owner callbacks leave as WM_NOTIFY through
 * notify and send, and the parent replies with the message result or the answer field of NMTABLE.
 * The grid exists from OnCreate on.
 */
#include "TableControl.h"

#include <QTableView>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <framework/ui/windows/InputTranslation.h>

IMPLEMENT_DYNAMIC(TableControl, CWnd)

BEGIN_MESSAGE_MAP(TableControl, CWnd)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

TableControl::TableControl() : m_table(this) {}

TableControl::~TableControl() = default;

void TableControl::Register()
{
    // The factory sets m_selfDeleting, so PostNcDestroy frees the control with its window. A
    // control built any other way keeps the flag false until SetSelfDeleting and belongs to
    // whoever made it.
    AfxRegisterControlClass(kTableControlClass, [] {
        auto* control = new TableControl;
        control->m_selfDeleting = true;
        return control;
    });
}

int TableControl::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    QWidget* grid = m_table.Create(GetClientWidget());
    grid->setGeometry(0, 0, lpcs->cx, lpcs->cy);
    grid->show();
    kw::ui::routeMouse(*this, m_table.Grid()->viewport());
    // The keyboard focus the dialog gives the control (Tab, its first field, an access key) is the
    // grid's: arrows and page keys move through its rows as in any list a person tabs into.
    GetWidget()->setFocusProxy(grid);
    return 0;
}

LRESULT TableControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The range ends at the middle button's double-click, so wheel messages go straight to CWnd.
    if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK &&
        m_table.MouseMessage(message, wParam, lParam))
        return 0;
    return CWnd::WindowProc(message, wParam, lParam);
}

void TableControl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A size message can come before OnCreate has made the grid.
    if (QWidget* grid = m_table.Grid())
        grid->setGeometry(0, 0, cx, cy);
}

void TableControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_table.KeyDown(nChar))
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void TableControl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_table.CharTyped(nChar))
        CWnd::OnChar(nChar, nRepCnt, nFlags);
}

UINT TableControl::OnGetDlgCode()
{
    // While a cell is edited, Return, Escape and Tab are the editor's, not the dialog's.
    return m_table.IsEditing() ? DLGC_WANTALLKEYS : CWnd::OnGetDlgCode();
}

void TableControl::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    // Must stay the last step: no member may be touched after the delete.
    if (m_selfDeleting)
        delete this;
}

LRESULT TableControl::notify(UINT code, int row, int fieldId, const CString* text)
{
    NMTABLE nm;
    nm.row = row;
    nm.fieldId = fieldId;
    nm.text = text;
    return send(code, nm);
}

LRESULT TableControl::send(UINT code, NMTABLE& nm)
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return 0;
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = GetDlgCtrlID();
    nm.hdr.code = code;
    // SendMessage returns after the parent has handled the message, so nm can live on the caller's
    // stack and the parent can write its answer into it. A non-zero result wins over the answer
    // field.
    const LRESULT result =
        parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&nm));
    return result != 0 ? result : nm.answer;
}

void TableControl::DoubleClick(int row, int fieldId)
{
    notify(TCN_DIALOGROWACTIVATED, row, fieldId);
}

void TableControl::ColHeadClicked(int fieldId)
{
    notify(TCN_COLHEADCLICKED, -1, fieldId);
}

CString TableControl::CellEdited(int fieldId, int row, const CString& text)
{
    // The parent's answer is dropped: this tells, it does not ask. The empty text returned lets
    // the commit go on.
    notify(TCN_CELLCHANGING, row, fieldId, &text);
    return CString();
}

void TableControl::OnPropertiesChanged()
{
    notify(TCN_PROPERTIESCHANGED, -1, 0);
}

bool TableControl::IsDataFaulted(int row, int fieldId)
{
    return notify(TCN_CELLFAULTED, row, fieldId) != 0;
}

bool TableControl::IsDataHighlighted(int row, int fieldId)
{
    return notify(TCN_CELLHIGHLIGHTED, row, fieldId) != 0;
}

bool TableControl::OkToSelectAllRows()
{
    NMTABLE nm;
    nm.reason = TableInteractor::kSelectAllReason;
    // The answer starts at 1, so a parent that ignores the notification, or no parent at all,
    // permits the select-all. The field is read rather than send's result, because a 0 written
    // there is the refusal.
    nm.answer = 1;
    send(TCN_SELCHANGED, nm);
    return nm.answer != 0;
}

void TableControl::RowSelected(int row)
{
    // Selecting and deselecting send the same code with reason 0; the parent tells them apart by
    // asking the table whether the row is selected.
    notify(TCN_SELCHANGED, row, 0);
}

void TableControl::RowDeselected(int row)
{
    notify(TCN_SELCHANGED, row, 0);
}
