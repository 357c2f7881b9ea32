/*
 * Offers the source channels, takes the typed values and builds a derived channel from them on OK.
 * OnOK runs the field exchange, the check against the source's range and the name check in that
 * order, and a failure in any of them keeps the dialog open. Only after all three is m_channel
 * filled, so it is meaningful only when the dialog ended with OK.
 */
#include "DerivedChannelDlg.h"

#include <algorithm>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/MethSet.h>
#include <resources/Resources.h>
#include <resources/methodsets_ids.h>

namespace {

// A band wider than any detector's axis is a typing slip.
constexpr double kDerivedChannelWidestBand = 10000.0;

} // namespace

// The set is held by reference and must outlive the dialog.
DerivedChannelDlg::DerivedChannelDlg(CWnd* parent, std::vector<SpectralChannel> sources, const MethSet& set)
    : MDialog(IDD_DERIVED_CHANNEL, parent), m_sources(std::move(sources)), m_set(set)
{
}

BOOL DerivedChannelDlg::OnInitDialog()
{
    // The list is filled before the base class runs, so that the first data exchange has items to
    // select from. OnOK uses the combo index on m_sources, so the combo must keep this order.
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DERIVED_CHANNEL_SOURCE)))
        for (const SpectralChannel& source : m_sources)
            combo->AddString(source.name);
    return MDialog::OnInitDialog();
}

void DerivedChannelDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_DERIVED_CHANNEL_SOURCE, m_source);
    DDX_Text(pDX, IDC_DERIVED_CHANNEL_VALUE, m_value);
    DDX_Text(pDX, IDC_DERIVED_CHANNEL_WIDTH, m_width);
    DDV_MinMaxDouble(pDX, m_width, 0.0, kDerivedChannelWidestBand);
    DDX_Text(pDX, IDC_DERIVED_CHANNEL_NAME, m_name);
}

bool DerivedChannelDlg::valueFits(const SpectralChannel& source)
{
    // A source whose high is not above its low has no known axis, and any value is accepted for
    // it.
    const bool rangeKnown = source.high > source.low;
    if (m_value == 0.0 || !rangeKnown || (m_value >= source.low && m_value <= source.high))
        return true;
    AfxMessageBox(Resources::format(IDS_DERIVED_CHANNEL_OUTSIDE, source.name, source.low, source.high),
                  MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* edit = GetDlgItem(IDC_DERIVED_CHANNEL_VALUE))
        edit->SetFocus();
    return false;
}

void DerivedChannelDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // With nothing selected the combo index is -1, which the clamp turns into the first source.
    const SpectralChannel& source = m_sources[std::size_t(std::clamp(m_source, 0, int(m_sources.size()) - 1))];
    if (!valueFits(source))
        return;
    m_name.Trim();
    // A line names its channel: a typed name may not be that of an acquired channel or a GPC channel set.
    const bool lineNamed = std::any_of(m_set.lines.begin(), m_set.lines.end(), [&](const MethSetLine& line) {
        // A line named after an existing derived channel does not count as a clash here, because
        // CreateUniqueChannelName settles those names below.
        return line.channel == m_name && m_set.derivedChannels.Find(m_name) == nullptr;
    });
    if (!m_name.IsEmpty() && (lineNamed || m_set.gpcChannelSets.Find(m_name) != nullptr)) {
        AfxMessageBox(Resources::format(IDS_DERIVED_CHANNEL_NAME_TAKEN, m_name), MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* edit = GetDlgItem(IDC_DERIVED_CHANNEL_NAME))
            edit->SetFocus();
        return;
    }
    m_channel = Chan2DDerived();
    m_channel.sourceType = source.mass ? Chan2DDerived::kMsSource : Chan2DDerived::kPdaSource;
    m_channel.kind = Chan2DDerived::kSingle;
    m_channel.firstChannel = source.name;
    m_channel.value = m_value;
    m_channel.width = m_width;
    m_channel.name = m_name;
    // Called after source, value and width are set, since a name left empty follows from them.
    m_channel.CreateUniqueChannelName(m_set.derivedChannels);
    m_channel.generatedDescription = true;
    m_channel.MakeDescription();
    EndDialog(IDOK);
}
