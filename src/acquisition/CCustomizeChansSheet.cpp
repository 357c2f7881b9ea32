#include "CCustomizeChansSheet.h"

#include "CDrummelinView.h"

#include <base/data/FieldDefs.h>
#include <cfloat>
#include <cstddef>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/Resources.h>
#include <resources/liveplot_ids.h>
#include <views/TableControl.h>

namespace {

constexpr int kChannelNameWidth = 30;
constexpr int kChannelValueWidth = 10;
constexpr int kChannelValueDecimals = 2;
constexpr double kLeastAxisWidth = 0.1;
constexpr double kGreatestAxisWidth = 99999.9;

// The page's rows: whether each trace is shown is what the person edits; names and values are shown.
const FieldDefs& channelRowFields()
{
    static const FieldDefs fields = [] {
        FieldDefs defs;
        FieldCString name(IDS_LIVEPLOT_FIELD_CHANNEL, kChannelNameWidth, int(offsetof(ChannelRow, name)));
        name.readOnly = true;
        defs.Append(name);
        defs.Append(FieldBool(IDS_LIVEPLOT_FIELD_SHOWN, 0, int(offsetof(ChannelRow, shown))));
        FieldDef value(IDS_LIVEPLOT_FIELD_VALUE, FieldTypeDouble, int(offsetof(ChannelRow, value)),
                       kChannelValueWidth, kChannelValueDecimals, 0.0, DBL_MAX, true, 0, 0, CString(),
                       CString(), true);
        defs.Append(value);
        return defs;
    }();
    return fields;
}

} // namespace

BOOL ChannelChoicePage::OnInitDialog()
{
    const BOOL result = MPropertyPage::OnInitDialog();
    m_shown = true;
    return result;
}

BOOL ChannelChoicePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_shown && (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == EN_CHANGE))
        SetModified(TRUE);
    return MPropertyPage::OnCommand(wParam, lParam);
}

BOOL ChannelChoicePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (m_shown && header != nullptr && header->code == TableControl::TCN_CELLCHANGING)
        SetModified(TRUE);
    return MPropertyPage::OnNotify(wParam, lParam, pResult);
}

C2DChannelSelectPage::C2DChannelSelectPage(ChannelSelection& selection)
    : ChannelChoicePage(IDD_LIVEPLOT_CHANNELS), m_selection(selection)
{
}

TableControl* C2DChannelSelectPage::GetTable() const
{
    return DYNAMIC_DOWNCAST(TableControl, GetDlgItem(IDC_LIVEPLOT_CHANNEL_TABLE));
}

BOOL C2DChannelSelectPage::OnInitDialog()
{
    if (TableControl* table = GetTable()) {
        table->Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_GRID |
                                 TableInteractor::TBS_EDIT);
        table->Table().SetCols(channelRowFields());
        std::vector<void*> rows;
        for (ChannelRow& row : m_selection.rows)
            rows.push_back(&row);
        table->SetRows(rows);
    }
    return ChannelChoicePage::OnInitDialog();
}

BOOL C2DChannelSelectPage::OnApply()
{
    // The rows and both pages' values are in the copy by now: the sheet hands it over once.
    auto* sheet = dynamic_cast<CCustomizeChansSheet*>(GetSheet());
    return sheet == nullptr || sheet->ApplySelection() ? TRUE : FALSE;
}

void C2DChannelSelectPage::DoDataExchange(CDataExchange* pDX)
{
    MPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_LIVEPLOT_LAYOUT_SEPARATE, m_selection.layout);
}

CXAxisPage::CXAxisPage(ChannelSelection& selection)
    : ChannelChoicePage(IDD_LIVEPLOT_XAXIS), m_selection(selection)
{
}

void CXAxisPage::DoDataExchange(CDataExchange* pDX)
{
    MPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LIVEPLOT_RUNNING_WIDTH, m_selection.runningWidth);
    DDV_MinMaxDouble(pDX, m_selection.runningWidth, kLeastAxisWidth, kGreatestAxisWidth);
    DDX_Radio(pDX, IDC_LIVEPLOT_WIDTH_FOLLOWS, m_selection.fixedWidth);
    // The fixed width counts only when chosen.
    if (!pDX->m_bSaveAndValidate || m_selection.fixedWidth != 0) {
        DDX_Text(pDX, IDC_LIVEPLOT_FIXED_WIDTH, m_selection.fixedWidthValue);
        DDV_MinMaxDouble(pDX, m_selection.fixedWidthValue, kLeastAxisWidth, kGreatestAxisWidth);
    }
}

CCustomizeChansSheet::CCustomizeChansSheet(CDrummelinView* view)
    : MPropertySheet(IDS_LIVEPLOT_CUSTOMIZE, view), m_view(view),
      m_selection(ChannelSelection::From(view->Traces(), view->Preferences())), m_channelPage(m_selection),
      m_xAxisPage(m_selection)
{
    AddPage(&m_channelPage);
    AddPage(&m_xAxisPage);
}

CCustomizeChansSheet::~CCustomizeChansSheet()
{
    if (m_view != nullptr && m_view->m_chansSheet == this)
        m_view->m_chansSheet = nullptr;
}

BOOL CCustomizeChansSheet::OnInitDialog()
{
    m_view->m_chansSheet = this;
    return MPropertySheet::OnInitDialog();
}

bool CCustomizeChansSheet::ApplySelection()
{
    if (m_selection.PlotsAskedFor() > CDrummelinView::kMaxPlots) {
        AfxMessageBox(IDS_LIVEPLOT_TOO_MANY_PLOTS, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_view->ApplyChannelSelection(m_selection);
    return true;
}
