/*
 * Fills a table with the calibrations fetched for the document's method, turns the selected row
 * into m_selectedId and lays out the controls. Table row i stands for m_calibs[i] and points to
 * the object held there, so the vector must not change while the table shows it. A row activated
 * in the table is selected and then takes the same way through OnOK as the button, including its
 * questions.
 */
#include "SelectCalibDialog.h"

#include "ReviewDoc.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/Calib.h>
#include <model/data/ProcMeth.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/reviewcal_ids.h>
#include <views/DefTable.h>
#include <views/TableControl.h>

BEGIN_MESSAGE_MAP(SelectCalibDialog, MDialog)
ON_WM_SIZE()
ON_NOTIFY(TableControl::TCN_DIALOGROWACTIVATED, IDC_SELECT_CALIBRATION_TABLE, &SelectCalibDialog::OnRowActivated)
END_MESSAGE_MAP()

namespace {

bool confirmed(CWnd& dialog, kw::res::StringId question)
{
    return dialog.MessageBox(Resources::string(question), Resources::string(IDS_SELECT_CALIBRATION_CAPTION),
                             MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

} // namespace

SelectCalibDialog::SelectCalibDialog(ReviewDoc* document, CWnd* parent)
    : MDialog(IDD_SELECT_CALIBRATION, parent), m_selectedId(GetNULL_IDENT()), m_pDoc(document)
{
    // Done in the constructor so that the control's class is known before the dialog creates its
    // controls.
    TableControl::Register();
}

SelectCalibDialog::~SelectCalibDialog() = default;

TableControl* SelectCalibDialog::GetTable() const
{
    return DYNAMIC_DOWNCAST(TableControl, GetDlgItem(IDC_SELECT_CALIBRATION_TABLE));
}

BOOL SelectCalibDialog::OnInitDialog()
{
    m_calibs.clear();
    const ProcMeth* method = m_pDoc->m_pProcMeth;
    CString system, channel;
    // Without a method or a place the list stays empty and the dialog opens with no rows.
    if (method != nullptr && m_pDoc->CalibrationPlace(system, channel))
        Calib::FetchForMethod(method->GetId(), system, channel, m_calibs);
    TableControl* table = GetTable();
    if (table != nullptr) {
        table->Table().SetCols(Calib::GetFieldDefs());
        if (m_pDoc->m_pCalSelCalibTableDefs)
            table->Table().SetDefTable(*m_pDoc->m_pCalSelCalibTableDefs);
        // The table gets bare pointers; m_calibs keeps ownership.
        std::vector<void*> rows;
        for (const auto& calib : m_calibs)
            rows.push_back(calib.get());
        table->SetRows(rows);
        const Calib* current = m_pDoc->m_pCalib;
        // Compared by id, because the fetched calibrations are objects separate from the
        // document's current one. If that one is not listed, nothing is selected here.
        for (std::size_t i = 0; current != nullptr && i < m_calibs.size(); ++i)
            if (m_calibs[i]->id == current->id)
                table->Table().SelectRow(nullptr, int(i), true, TableInteractor::kProgramReason);
    }
    m_selectedId = GetNULL_IDENT();
    MDialog::OnInitDialog();
    if (table != nullptr)
        GotoDlgCtrl(table);
    // FALSE keeps the dialog manager from moving the focus away from the table.
    return FALSE;
}

void SelectCalibDialog::OnOK()
{
    TableControl* table = GetTable();
    if (table != nullptr) {
        const std::vector<int> selected = table->Table().GetSelectedRows();
        // No row or several rows leave the id null, and the dialog then closes with OK and no
        // choice.
        if (selected.size() == 1 && selected.front() >= 0 && std::size_t(selected.front()) < m_calibs.size())
            m_selectedId = m_calibs[std::size_t(selected.front())]->id;
    }
    if (!ModelDb::IsNull(m_selectedId) && !m_calibs.empty()) {
        const Calib* current = m_pDoc->m_pCalib;
        // The list is newest first, so any id but the front one is an older calibration. Choosing
        // the current calibration when it is also older asks both questions, one after the other.
        if ((current != nullptr && current->id == m_selectedId && !confirmed(*this, IDS_SELECT_CALIBRATION_CURRENT)) ||
            (m_selectedId != m_calibs.front()->id && !confirmed(*this, IDS_SELECT_CALIBRATION_OLDER))) {
            // A declined choice is forgotten, so a later Cancel or an OK without a selection does
            // not report it.
            m_selectedId = GetNULL_IDENT();
            return;
        }
    }
    EndDialog(IDOK);
}

void SelectCalibDialog::OnRowActivated(NMHDR* header, LRESULT*)
{
    const auto* activated = reinterpret_cast<const NMTABLE*>(header);
    TableControl* table = GetTable();
    if (table == nullptr || activated->row < 0)
        return;
    // OnOK accepts exactly one selected row, so an earlier selection has to go before this row is
    // added.
    table->Table().ClearSelected(false);
    table->Table().SelectRow(nullptr, activated->row, true, TableInteractor::kProgramReason);
    OnOK();
}

// The table fills the dialog above a band of twice a button's height; OK, Cancel and Help sit centred in
// that band, a fifth of a button's width apart.
void SelectCalibDialog::OnSize(UINT nType, int cx, int cy)
{
    MDialog::OnSize(nType, cx, cy);
    TableControl* table = GetTable();
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* help = GetDlgItem(IDC_SELECT_CALIBRATION_HELP);
    // A size message can arrive before the controls exist.
    if (table == nullptr || ok == nullptr || cancel == nullptr || help == nullptr)
        return;
    CRect button;
    ok->GetWindowRect(&button);
    const int h = button.Height(), w = button.Width();
    CRect client;
    GetClientRect(&client);
    // All three buttons take the size of OK. With a client area of 400 by 300 and buttons of 75 by
    // 24, the table is 252 high, the buttons start at 264, and OK, Cancel and Help sit at 73, 163
    // and 253.
    table->MoveWindow(0, 0, client.Width(), client.Height() - 2 * h);
    const int top = client.Height() - 2 * h + h / 2;
    const int cancelLeft = client.Width() / 2 - w / 2;
    cancel->MoveWindow(cancelLeft, top, w, h);
    ok->MoveWindow(cancelLeft - w / 5 - w, top, w, h);
    help->MoveWindow(cancelLeft + w + w / 5, top, w, h);
    for (CWnd* wnd : {static_cast<CWnd*>(table), ok, cancel, help})
        wnd->Invalidate();
}
