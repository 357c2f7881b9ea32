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
    const FieldDef* label = VialDB::GetFieldDefs().GetDef(kVialLabelField);
    if (label == nullptr)
        return;
    // The label is corrected here even where the vial tables show it read-only: a copy of its field that
    // is editable does the exchange.
    FieldDef editable = *label;
    editable.readOnly = false;
    DDX_Field(pDX, IDC_CHROMATOGRAM_LABEL_TEXT, editable, m_vial);
}
