// Channels the review makes from the current 3D data: handed to the method set, which keeps them, and shown
// as entries by the chromatogram view; and their removal.
#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "RvData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/Result.h>
#include <model/ui/ShellFrame.h>
#include <resources/Resources.h>
#include <resources/review_ids.h>

namespace {

bool isMs(const Chrom3D& data)
{
    return dynamic_cast<const Chrom3DMS*>(&data) != nullptr;
}

// A new channel of the data: its source type and kind, the source channel processing computes it from,
// and the data's time offset.
Chan2DDerived channelOf(const Chrom3D& data, int kind)
{
    Chan2DDerived channel;
    channel.kind = kind;
    channel.sourceType = isMs(data) ? Chan2DDerived::kMsSource : Chan2DDerived::kPdaSource;
    channel.firstChannel = data.channel;
    channel.timeOffset = data.timeOffset;
    return channel;
}

// MS channels are named after the data's channel, but not after the generated names of "RQL" channels.
CString msBaseName(const Chrom3D& data)
{
    // Find returns -1 when the text is absent, so a name comes back only for MS data whose channel
    // lacks "RQL". The empty string tells ExtractChannelAt to set no name of its own.
    return isMs(data) && data.channel.Find("RQL") < 0 ? data.channel : CString();
}

// The wavelength of maximum absorbance (PDA) or the base-peak mass (MS) of the spectrum at a time.
double apexValueAt(const Chrom3D& data, double minutes)
{
    // MS data answer from one scan, so the same scan is passed as both ends of the range.
    if (const auto* ms = dynamic_cast<const Chrom3DMS*>(&data)) {
        const std::size_t scan = ms->ScanAt(minutes);
        return ms->BasePeakMass(scan, scan);
    }
    const std::size_t count = data.SpectrumCount();
    // An empty data set would make count - 1 wrap around below, and a zero interval would divide
    // by zero; 0.0 stands for no value.
    if (count == 0 || data.wavelengthCount <= 0 || data.sampleInterval <= 0.0)
        return 0.0;
    // The nearest spectrum is taken, not the one before. With a start of 0.5, an interval of 0.02
    // and a time of 1.107, the quotient is 30.35 and spectrum 30 is read.
    const double at = std::round((minutes - data.startTime) / data.sampleInterval);
    // The clamp is done on the double, before the cast, because a negative double has no defined
    // conversion to an unsigned type. Times before the run read the first spectrum, times after it
    // the last.
    const std::size_t index = std::size_t(std::clamp(at, 0.0, double(count - 1)));
    const double* spectrum = data.Spectrum(index);
    // On a tie max_element gives the first maximum, so the lowest index wins. With a start of 210,
    // a step of 1.2 and top at 10, the answer is 222.
    const std::ptrdiff_t top = std::max_element(spectrum, spectrum + data.wavelengthCount) - spectrum;
    return data.wavelengthStart + data.wavelengthStep * double(top);
}

} // namespace

// Null when the current source is missing or is not a Chrom3D; callers test for it before they use
// the data.
Chrom3D* ReviewDoc::CurrentData3D() const
{
    return dynamic_cast<Chrom3D*>(currentSource3D());
}

// Stored results and result sets rule out new channels even when their 3D data are at hand.
bool ReviewDoc::CanMakeDerivedChannels() const
{
    return m_bBusy == 0 && m_pMethSet && m_pCurrentEntry != nullptr && m_pCurrentEntry->m_pChrom != nullptr &&
           CurrentData3D() != nullptr && m_eLoadedClass != kLoadedResults &&
           m_eLoadedClass != kLoadedResultSets;
}

// The last step shared by the methods that make a channel. It does no checks itself and returns
// true, so a false from its callers means they stopped earlier. The method set must exist.
bool ReviewDoc::handOverDerivedChannel(const Chan2DDerived& channel)
{
    // With the method-set window open the set's lines are that window's to change.
    ShellFrame* shell = ShellFrame::Get();
    const bool addLine = shell == nullptr || shell->MethodSetFrame() == nullptr;
    // The views get the pointer the set returns, not the caller's channel, which is gone once the
    // caller returns.
    Chan2DDerived* own = m_pMethSet->UpdateDerivedChans(channel, addLine, nullptr);
    UpdateAllViews(nullptr, reviewhint::kDerivedChannelMade, own);
    UpdateAllViews(nullptr, reviewhint::kDerivedChannelEntry, own);
    EmptyUndoRedo();
    return true;
}

// Checks and fetches what a new channel needs. Null makes the caller stop without a message of its
// own.
Chrom3D* ReviewDoc::dataForNewChannel()
{
    if (m_bBusy != 0 || !m_pMethSet)
        return nullptr;
    // Open edits are settled before the data and the method set are used. If the first question is
    // refused, the second is not asked.
    if (!ViewsAgree(reviewhint::kCommitTableEdits) || !ViewsAgree(reviewhint::kValidateMethodFields))
        return nullptr;
    return CurrentData3D();
}

bool ReviewDoc::ExtractChannelAt(double value, double visibleLow, double visibleHigh)
{
    CWaitCursor wait;
    Chrom3D* data = dataForNewChannel();
    if (data == nullptr)
        return false;
    const double first = data->wavelengthStart;
    const double last = data->AxisLast();
    // The visible range must overlap the data; touching at an edge is enough. With data from 210
    // to 400, a view of 420 to 500 fails because 400 < 420, and a view of 100 to 200 fails because
    // 200 < 210.
    if (visibleHigh < std::max(first, visibleLow) || std::min(last, visibleHigh) < visibleLow) {
        AfxMessageBox(Resources::format(IDS_VISIBLE_RANGE_OUTSIDE_DATA, first, last),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    Chan2DDerived channel = channelOf(*data, Chan2DDerived::kSingle);
    channel.value = value;
    if (const CString base = msBaseName(*data); !base.IsEmpty()) {
        CString name;
        // %g keeps six significant digits: 301.25 stays as it is, but 1234.5678 becomes 1234.57.
        // Two close values can therefore give the same text, which is one reason the set's
        // channels are consulted next.
        name.Format("%s %g", base.GetString(), value);
        channel.name = name;
    }
    channel.CreateUniqueChannelName(m_pMethSet->derivedChannels);
    // Only the answer 1 refuses the channel. The test comes before the hand-over, so a refused
    // channel never reaches the set or the views.
    if (Chrom2DDerived::TestForValidRange(data, channel) == 1) {
        AfxMessageBox(IDS_DERIVED_CHANNEL_OUT_OF_RANGE, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return handOverDerivedChannel(channel);
}

bool ReviewDoc::MakeMaxPlotChannel()
{
    CWaitCursor wait;
    Chrom3D* data = dataForNewChannel();
    if (data == nullptr || m_pCurrentEntry == nullptr || m_pCurrentEntry->m_pChrom == nullptr)
        return false;
    std::unique_ptr<Chan2DDerived> channel;
    if (const auto* ms = dynamic_cast<const Chrom3DMS*>(data))
        channel = m_pMethSet->MakeTicPlotDerivedChannel(*ms, msBaseName(*data));
    else
        channel = m_pMethSet->MakeMaxPlotDerivedChannel();
    // MakeMaxPlotDerivedChannel is given no data, so the source channel and time offset are filled
    // in here, before the description is made.
    channel->firstChannel = data->channel;
    channel->timeOffset = data->timeOffset;
    channel->generatedDescription = true;
    channel->MakeDescription();
    return handOverDerivedChannel(*channel);
}

bool ReviewDoc::MakeTimedWavelengthChannel()
{
    if (m_bBusy != 0 || !m_pMethSet || m_pCurrentEntry == nullptr || m_pCurrentEntry->m_pChrom == nullptr)
        return false;
    const Result* result = m_pCurrentEntry->m_pResult;
    Chrom3D* data = CurrentData3D();
    // Each peak gives one step of the channel, so without peaks there is nothing to build.
    if (result == nullptr || result->peaks.empty() || data == nullptr)
        return false;
    CWaitCursor wait;
    Chan2DDerived channel = channelOf(*data, Chan2DDerived::kTimedWavelengths);
    // The wavelengths come from the timed list, so the fields for a single value and a range are
    // marked unset.
    channel.value = channel.rangeEnd = channel.thirdValue = Chan2DDerived::kUnset;
    for (std::size_t i = 0; i < result->peaks.size(); ++i) {
        // A step begins where its peak starts, but its value is read at the retention time. Peaks
        // starting at 1.2 and 3.4 with retention times 1.5 and 3.8 give a step at 0.0 with the
        // value from 1.5, and one at 3.4 with the value from 3.8.
        const Peak& peak = result->peaks[i];
        // The first step starts the run, so the channel has a wavelength before the first peak too.
        channel.timedWavelengths.push_back(
            {i == 0 ? 0.0 : peak.startTime, apexValueAt(*data, peak.retentionTime)});
    }
    const auto nameFormat = isMs(*data) ? IDS_TIMED_MASS_NAME : IDS_TIMED_WAVELENGTH_NAME;
    // Of the first size + 1 numbers one is free whatever the set's names are.
    const int tries = int(m_pMethSet->derivedChannels.size()) + 1;
    // The first pass runs unasked because the channel has no name yet; later passes run only while
    // the last name is taken. If a set of two channels holds the names for 1 and 2, tries is 3 and
    // the loop ends with the name for 3.
    for (int n = 1; n <= tries && (n == 1 || m_pMethSet->derivedChannels.Find(channel.name) != nullptr); ++n)
        channel.name = Resources::format(nameFormat, n);
    channel.generatedDescription = true;
    channel.MakeDescription();
    handOverDerivedChannel(channel);
    return true;
}

void ReviewDoc::RemoveCurrentChannel()
{
    RvData* entry = m_pCurrentEntry;
    if (m_bBusy != 0 || entry == nullptr || !ViewsAgree(reviewhint::kValidateMethodFields))
        return;
    Chan2DDerived* channel = entry->m_pDerivedChan;
    // Entries share a channel by pointer, so users are counted by address and not by name. Two
    // entries on one channel give 2, and the set then keeps it.
    int users = 0;
    for (int i = 0; i < m_entries.GetSize(); ++i)
        if (channel != nullptr && m_entries[i]->m_pDerivedChan == channel)
            ++users;
    // The set keeps a channel another entry still shows; the last one takes it along.
    const bool lastUser =
        channel != nullptr && users == 1 && m_pMethSet && m_pMethSet->derivedChannels.Holds(channel);
    // The name is copied now because the set deletes by name only after the entry has gone.
    const CString name = lastUser ? channel->name : CString();
    if (lastUser)
        UpdateAllViews(nullptr, reviewhint::kDerivedChannelRemoved, channel);
    // The 3D data stay loaded: only the channel leaves.
    m_pCurrentEntry = RemoveEntry(entry, false, false, false);
    // The set drops the channel last, after the views were told and the entry removed, so no
    // listed entry still points at it.
    if (lastUser) {
        m_pMethSet->DeleteDerivedChan(name);
        EmptyUndoRedo();
    }
    UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
}

bool ReviewDoc::AddFormulaChannel(const CString& formula)
{
    Chrom3D* data = CurrentData3D();
    if (m_bBusy != 0 || !m_pMethSet || data == nullptr)
        return false;
    Chan2DDerived channel = channelOf(*data, Chan2DDerived::kFormula);
    channel.formula = formula;
    channel.CreateUniqueChannelName(m_pMethSet->derivedChannels);
    // A formula is judged by the same range test as an extracted value, and only the answer 1
    // refuses it.
    if (Chrom2DDerived::TestForValidRange(data, channel) == 1) {
        AfxMessageBox(IDS_DERIVED_CHANNEL_OUT_OF_RANGE, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    channel.generatedDescription = true;
    channel.MakeDescription();
    return handOverDerivedChannel(channel);
}

void ReviewDoc::RememberExtractText(bool ms, const CString& text)
{
    (ms ? m_msExtractText : m_pdaExtractText) = text;
    // These fixed texts are remembered as the last choice but kept out of the history.
    const auto fixed = ms ? std::array{IDS_EXTRACT_TIC, IDS_EXTRACT_MS_EXAMPLE}
                          : std::array{IDS_EXTRACT_MAX_PLOT, IDS_EXTRACT_PDA_EXAMPLE};
    for (const auto id : fixed)
        if (text == Resources::string(id))
            return;
    std::vector<CString>& history = ms ? m_msExtractHistory : m_pdaExtractHistory;
    // The history keeps its length unless it is empty, when it grows to one. From A, B, C the text
    // B gives B, A, C, while a new text D pushes out the oldest and gives D, A, B.
    const auto at = std::find(history.begin(), history.end(), text);
    if (at != history.end())
        history.erase(at);
    else if (!history.empty())
        history.pop_back();
    history.insert(history.begin(), text);
}
