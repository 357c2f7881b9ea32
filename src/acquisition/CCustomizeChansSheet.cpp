/*
 * Lets the user edit one ChannelSelection, made from the view's traces and preferences. The pages
 * hold references to that copy: their controls write to it by data exchange, and the channel table
 * is attached to it. The channel page's OnApply passes it through the sheet to the view. While the
 * sheet is open the view points to it, so that a change of channels can end it.
 */
#include "CCustomizeChansSheet.h"

#include "CDrummelinView.h"
#include "ChannelTable.h"

#include <algorithm>
#include <base/data/FieldDefs.h>
#include <cfloat>
#include <cstddef>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/ControlNotify.h>
#include <framework/ui/windows/MessageMap.h>
#include <resources/Resources.h>
#include <resources/liveplot_ids.h>
#include <utility>

namespace {

constexpr int kChannelNameWidth = 30;
constexpr int kChannelValueWidth = 10;
constexpr int kChannelValueDecimals = 2;
constexpr double kLeastAxisWidth = 0.1;
constexpr double kGreatestAxisWidth = 99999.9;

// With only spectral channels the column is a wavelength, with only mass channels a mass. With
// both kinds, or neither, it takes the neutral title.
int valueFieldId(const ChannelSelection& selection)
{
    if (selection.massChannels == 0 && selection.spectralChannels > 0)
        return IDS_LIVEPLOT_WAVELENGTH_AXIS;
    if (selection.spectralChannels == 0 && selection.massChannels > 0)
        return IDS_LIVEPLOT_MASS_AXIS;
    return IDS_LIVEPLOT_FIELD_VALUE;
}

// The page's rows: whether each trace is shown, and for wavelength and mass traces their channel and
// value; the value column, titled by what the values are, only when such rows can be made.
FieldDefs channelRowFields(const ChannelSelection& selection)
{
    FieldDefs defs;
    // Each field finds its member by byte offset in ChannelRow, so a member whose type changes
    // needs another field type here.
    defs.Append(FieldCString(IDS_LIVEPLOT_FIELD_CHANNEL, kChannelNameWidth, int(offsetof(ChannelRow, name))));
    defs.Append(FieldBool(IDS_LIVEPLOT_FIELD_SHOWN, 0, int(offsetof(ChannelRow, shown))));
    if (selection.insertAllowed) {
        defs.Append(FieldDef(valueFieldId(selection), FieldTypeDouble, int(offsetof(ChannelRow, value)),
                             kChannelValueWidth, kChannelValueDecimals, 0.0, DBL_MAX, true, 0, 0, CString(),
                             CString()));
    }
    return defs;
}

} // namespace

BOOL ChannelChoicePage::OnInitDialog()
{
    const BOOL result = MPropertyPage::OnInitDialog();
    // Set after the base call has filled the controls; notifications sent while they are filled
    // would otherwise enable Apply before the user has touched anything.
    m_shown = true;
    return result;
}

BOOL ChannelChoicePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The high word of wParam is the notification code. The message goes on to the base
    // afterwards, so that handlers such as InsertRow still run.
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

BEGIN_MESSAGE_MAP(C2DChannelSelectPage, ChannelChoicePage)
ON_BN_CLICKED(IDC_LIVEPLOT_INSERT_ROW, &C2DChannelSelectPage::InsertRow)
ON_BN_CLICKED(IDC_LIVEPLOT_DELETE_ROWS, &C2DChannelSelectPage::DeleteRows)
END_MESSAGE_MAP()

C2DChannelSelectPage::C2DChannelSelectPage(ChannelSelection& selection)
    : ChannelChoicePage(IDD_LIVEPLOT_CHANNELS), m_selection(selection)
{
    // A control class has to be registered before a dialog whose template names it is created.
    ChannelTable::Register();
}

ChannelTable* C2DChannelSelectPage::GetTable() const
{
    // Null when the control is absent or of another class, which the callers check.
    return dynamic_cast<ChannelTable*>(GetDlgItem(IDC_LIVEPLOT_CHANNEL_TABLE));
}

BOOL C2DChannelSelectPage::OnInitDialog()
{
    if (ChannelTable* table = GetTable()) {
        table->Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_GRID |
                                 TableInteractor::TBS_EDIT |
                                 (m_selection.insertAllowed ? TableInteractor::TBS_INSERT : 0u));
        table->Table().SetCols(channelRowFields(m_selection));
        // The three ids tell the table which columns hold the channel, the shown flag and the
        // value, so the value id must be the one channelRowFields used.
        table->Attach(m_selection, IDS_LIVEPLOT_FIELD_CHANNEL, IDS_LIVEPLOT_FIELD_SHOWN,
                      valueFieldId(m_selection));
    }
    for (const int id : {IDC_LIVEPLOT_INSERT_ROW, IDC_LIVEPLOT_DELETE_ROWS}) {
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(m_selection.insertAllowed);
    }
    return ChannelChoicePage::OnInitDialog();
}

void C2DChannelSelectPage::InsertRow()
{
    ChannelTable* table = GetTable();
    ChannelRow row;
    if (table == nullptr || !m_selection.insertAllowed || !m_selection.NewRow(row))
        return;
    const std::vector<int> selected = table->Table().GetSelectedRows();
    // With five rows and row 2 selected first, the new row gets index 2. Without a selection, or
    // with an index past the end, it goes to index 5, the end.
    const std::size_t at = selected.empty() ? m_selection.rows.size()
                                            : std::min(std::size_t(selected.front()), m_selection.rows.size());
    m_selection.rows.insert(m_selection.rows.begin() + std::ptrdiff_t(at), row);
    table->Refill();
    SetModified(TRUE);
}

void C2DChannelSelectPage::DeleteRows()
{
    ChannelTable* table = GetTable();
    if (table == nullptr)
        return;
    std::vector<int> selected = table->Table().GetSelectedRows();
    // Highest row first, so that erasing one does not shift those still to go: of rows 1 and 3,
    // row 3 goes first and index 1 still names the same row.
    std::sort(selected.rbegin(), selected.rend());
    bool removed = false;
    for (const int row : selected) {
        if (row >= 0 && std::size_t(row) < m_selection.rows.size() &&
            !ChannelSelection::IsPlain(m_selection.rows[std::size_t(row)])) {
            m_selection.rows.erase(m_selection.rows.begin() + row);
            removed = true;
        }
    }
    if (!removed)
        return;
    table->Refill();
    SetModified(TRUE);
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
    // The index of the chosen radio button is the layout itself: 0 for separate plots, other
    // values for a shared one.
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
    // The range check directly follows the exchange of its own field, because a failed check puts
    // the focus on the field exchanged last.
    DDV_MinMaxDouble(pDX, m_selection.runningWidth, kLeastAxisWidth, kGreatestAxisWidth);
    // Exchanged before the fixed width, since the condition below reads it.
    DDX_Radio(pDX, IDC_LIVEPLOT_WIDTH_FOLLOWS, m_selection.fixedWidth);
    // The fixed width counts only when chosen.
    if (!pDX->m_bSaveAndValidate || m_selection.fixedWidth != 0) {
        // Filling the controls shows the width in either case. On saving with fixedWidth 0 the
        // text is not read, so an out-of-range number there does not keep the user from closing
        // the sheet.
        DDX_Text(pDX, IDC_LIVEPLOT_FIXED_WIDTH, m_selection.fixedWidthValue);
        DDV_MinMaxDouble(pDX, m_selection.fixedWidthValue, kLeastAxisWidth, kGreatestAxisWidth);
    }
}

CSpectraPage::CSpectraPage(ChannelSelection& selection)
    : ChannelChoicePage(IDD_LIVEPLOT_SPECTRA), m_selection(selection)
{
}

BOOL CSpectraPage::OnInitDialog()
{
    const BOOL result = ChannelChoicePage::OnInitDialog();
    const bool spectral = m_selection.spectralChannels > 0;
    const bool mass = m_selection.massChannels > 0;
    for (const auto& [id, enabled] : {std::pair{IDC_LIVEPLOT_SPECTRAL_SPECTRUM, spectral},
                                      std::pair{IDC_LIVEPLOT_SPECTRAL_SECOND, spectral},
                                      std::pair{IDC_LIVEPLOT_MASS_SPECTRUM, mass},
                                      std::pair{IDC_LIVEPLOT_MASS_SECOND, mass}}) {
        if (CWnd* box = GetDlgItem(id))
            box->EnableWindow(enabled);
    }
    return result;
}

void CSpectraPage::DoDataExchange(CDataExchange* pDX)
{
    MPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_LIVEPLOT_MASS_SPECTRUM, m_selection.massSpectrum);
    DDX_Check(pDX, IDC_LIVEPLOT_SPECTRAL_SPECTRUM, m_selection.spectralSpectrum);
    DDX_Check(pDX, IDC_LIVEPLOT_MASS_SECOND, m_selection.massSecond);
    DDX_Check(pDX, IDC_LIVEPLOT_SPECTRAL_SECOND, m_selection.spectralSecond);
}

// The pages bind to m_selection, so it has to stay declared before them in the class.
CCustomizeChansSheet::CCustomizeChansSheet(CDrummelinView* view)
    : MPropertySheet(IDS_LIVEPLOT_CUSTOMIZE, view), m_view(view),
      m_selection(ChannelSelection::From(view->Traces(), view->Preferences())), m_channelPage(m_selection),
      m_xAxisPage(m_selection), m_spectraPage(m_selection)
{
    AddPage(&m_channelPage);
    AddPage(&m_xAxisPage);
    if (m_selection.spectralChannels > 0 || m_selection.massChannels > 0)
        AddPage(&m_spectraPage);
}

CCustomizeChansSheet::~CCustomizeChansSheet()
{
    // Clears the pointer only if it still names this sheet; a sheet that was never opened leaves
    // another one's entry alone.
    if (m_view != nullptr && m_view->m_chansSheet == this)
        m_view->m_chansSheet = nullptr;
}

BOOL CCustomizeChansSheet::OnInitDialog()
{
    // From here on the view's ResetPlots can find the sheet and end it.
    m_view->m_chansSheet = this;
    return MPropertySheet::OnInitDialog();
}

bool CCustomizeChansSheet::ApplySelection()
{
    // Refusing here makes the channel page's OnApply answer FALSE, so the sheet stays open with
    // the choices as they were edited.
    if (m_selection.PlotsAskedFor() > CDrummelinView::kMaxPlots) {
        AfxMessageBox(IDS_LIVEPLOT_TOO_MANY_PLOTS, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_view->ApplyChannelSelection(m_selection);
    return true;
}
