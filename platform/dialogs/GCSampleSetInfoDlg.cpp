/*
 * Shows and takes back the syringe sizes and switches for the front and rear of a GC sample set,
 * using the list position as the size value.
 */
#include "GCSampleSetInfoDlg.h"

#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/Resources.h>
#include <resources/wizard_ids.h>

namespace {

// The size texts in the order of the sizes' values.
void fillSyringeSizes(CComboBox* combo)
{
    if (combo == nullptr)
        return;
    // The combo must not sort its entries: the fifth, IDS_SYRINGE_10, has to stay at index 4 to
    // stand for its size.
    for (const auto text :
         {IDS_SYRINGE_0_5, IDS_SYRINGE_1, IDS_SYRINGE_2, IDS_SYRINGE_5, IDS_SYRINGE_10, IDS_SYRINGE_25,
          IDS_SYRINGE_50, IDS_SYRINGE_100, IDS_SYRINGE_250, IDS_SYRINGE_500})
        combo->AddString(Resources::string(text));
}

void exchangeSyringeSize(CDataExchange* pDX, int control, GCSyringeSize& size)
{
    int index = size;
    DDX_CBIndex(pDX, control, index);
    // An index outside the sizes, such as -1 for no selection, leaves the old size.
    if (pDX->m_bSaveAndValidate && index >= GCSyringe0_5uL && index <= GCSyringe500uL)
        size = static_cast<GCSyringeSize>(index);
}

} // namespace

GCSampleSetInfoDlg::GCSampleSetInfoDlg(CWnd* parent) : MDialog(IDD_GC_SAMPLE_SET_INFO, parent) {}

BOOL GCSampleSetInfoDlg::OnInitDialog()
{
    // Filled before the base call, whose exchange selects an entry by index and needs the entries
    // there.
    fillSyringeSizes(dynamic_cast<CComboBox*>(GetDlgItem(IDC_GC_FRONT_SIZE)));
    fillSyringeSizes(dynamic_cast<CComboBox*>(GetDlgItem(IDC_GC_REAR_SIZE)));
    return MDialog::OnInitDialog();
}

void GCSampleSetInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_GC_SYRINGE_OPTION, syringeOption);
    exchangeSyringeSize(pDX, IDC_GC_FRONT_SIZE, frontSize);
    DDX_Check(pDX, IDC_GC_FRONT_OPTION, frontOption);
    exchangeSyringeSize(pDX, IDC_GC_REAR_SIZE, rearSize);
    DDX_Check(pDX, IDC_GC_REAR_OPTION, rearOption);
}
