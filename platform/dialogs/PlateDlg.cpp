/*
 * Edits a list of places, each with a plate. The dialog works on its own copy of the layouts:
 * OnAdd and OnRemove change that copy at once and refill the list box from it. OnOK merely checks
 * that the list may be left as it is.
 */
#include "PlateDlg.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CListBox.h>
#include <resources/Resources.h>
#include <resources/wizard_ids.h>

BEGIN_MESSAGE_MAP(PlateDlg, MDialog)
ON_BN_CLICKED(IDC_PLATES_ADD, &PlateDlg::OnAdd)
ON_BN_CLICKED(IDC_PLATES_REMOVE, &PlateDlg::OnRemove)
END_MESSAGE_MAP()

PlateDlg::PlateDlg(const PlateLayouts& layouts, bool required, CWnd* parent)
    : MDialog(IDD_PLATES, parent), m_layouts(layouts), m_required(required)
{
}

CListBox* PlateDlg::list()
{
    return dynamic_cast<CListBox*>(GetDlgItem(IDC_PLATES_LIST));
}

void PlateDlg::fillList()
{
    CListBox* plates = list();
    if (plates == nullptr)
        return;
    // Emptied first, since the rows are all rebuilt after each change. Rows must keep the order of
    // m_layouts, because OnRemove uses the row number as the layout's index.
    plates->ResetContent();
    for (const PlateLayout& layout : m_layouts)
        plates->AddString(Resources::format(IDS_PLATE_ROW, layout.name, layout.plate.name, layout.plate.rows,
                                            layout.plate.columns));
}

BOOL PlateDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    fillList();
    return TRUE;
}

void PlateDlg::OnAdd()
{
    CString place;
    CString plateName;
    GetDlgItemText(IDC_PLATES_PLACE, place);
    GetDlgItemText(IDC_PLATES_PLATE, plateName);
    // Trimmed before the checks, so a place of blanks counts as missing and surrounding blanks do
    // not make a taken place look new.
    place.Trim();
    plateName.Trim();
    if (place.IsEmpty()) {
        AfxMessageBox(IDS_PLATE_PLACE_MISSING, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_PLATES_PLACE));
        return;
    }
    if (m_layouts.Find(place) != nullptr) {
        AfxMessageBoxFormat(IDS_PLATE_PLACE_TAKEN, MB_OK | MB_ICONEXCLAMATION, 0, place);
        GotoDlgCtrl(GetDlgItem(IDC_PLATES_PLACE));
        return;
    }
    const ProjectContext* context = ProjectContext::Current();
    SqlConnection* connection = context != nullptr ? context->Connection() : nullptr;
    PlateDef plate;
    // A missing context or connection gets the same message as a failed fetch; zero from Fetch
    // means the plate was read.
    if (connection == nullptr || PlateDef::Fetch(*connection, plateName, plate) != 0) {
        AfxMessageBoxFormat(IDS_PLATE_NOT_FOUND, MB_OK | MB_ICONEXCLAMATION, 0, plateName);
        GotoDlgCtrl(GetDlgItem(IDC_PLATES_PLATE));
        return;
    }
    m_layouts.emplace_back(place, plate);
    fillList();
    // Both fields are cleared on success alone; after a refusal the typed text stays for
    // correction.
    SetDlgItemText(IDC_PLATES_PLACE, CString());
    SetDlgItemText(IDC_PLATES_PLATE, CString());
    GotoDlgCtrl(GetDlgItem(IDC_PLATES_PLACE));
}

void PlateDlg::OnRemove()
{
    CListBox* plates = list();
    const int selected = plates != nullptr ? plates->GetCurSel() : -1;
    // The index is -1 when no row is selected. With three layouts, 0 to 2 pass.
    if (selected < 0 || selected >= static_cast<int>(m_layouts.size()))
        return;
    m_layouts.erase(m_layouts.begin() + selected);
    fillList();
}

void PlateDlg::OnOK()
{
    // An empty list is accepted unless the caller required a plate; then the dialog stays open.
    if (m_required && m_layouts.empty()) {
        AfxMessageBox(IDS_PLATES_REQUIRED, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    MDialog::OnOK();
}
