#include "ChromatogramLabelDlg.h"

#include <base/ui/FieldExchange.h>
#include <model/data/VialDB.h>
#include <resources/reviewhandoff_ids.h>

namespace {
constexpr int kVialLabelField = 28767;
}

ChromatogramLabelDlg::ChromatogramLabelDlg(VialDB* vial, CWnd* parent)
    : MDialog(IDD_CHROMATOGRAM_LABEL, parent), m_vial(vial)
{
}

ChromatogramLabelDlg::~ChromatogramLabelDlg() = default;

void ChromatogramLabelDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    if (m_vial == nullptr)
        return;
    if (const FieldDef* label = VialDB::GetFieldDefs().GetDef(kVialLabelField))
        DDX_Field(pDX, IDC_CHROMATOGRAM_LABEL_TEXT, *label, m_vial);
}
