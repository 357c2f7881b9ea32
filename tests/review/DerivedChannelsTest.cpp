// Channels the review makes from the current PDA data: one wavelength, the maximum plot and timed
// wavelengths from the peaks go to the method set, announced in order, and show as the new current entry;
// what lies outside the data is refused with its message; removing the channel takes it from the set.
#include "ReviewTestSupport.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DPDA.h>
#include <resources/Resources.h>
#include <resources/review_ids.h>
#include <review/FullChrom.h>

namespace reviewtest {
namespace {

using namespace reviewhint;

// 200-298 nm every 2 nm, a spectrum every 0.1 min; absorbance peaks at 230 nm before 2 min and at 270 nm
// after, so each half of the run has its own wavelength of maximum absorbance.
Chrom3DPDA* knownData()
{
    auto* pda = new Chrom3DPDA;
    pda->id = 4242;
    pda->channel = "PDA";
    pda->sampleInterval = 0.1;
    pda->wavelengthStart = 200.0;
    pda->wavelengthStep = 2.0;
    pda->wavelengthCount = 50;
    for (int s = 0; s < 40; ++s)
        for (int w = 0; w < 50; ++w) {
            const double nm = 200.0 + 2.0 * w;
            const double top = s < 20 ? 230.0 : 270.0;
            pda->values.push_back(1.0 + s - std::abs(nm - top) / 100.0);
        }
    return pda;
}

class DerivedChannelsTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AfxSetModalHook([this](CWnd& modal) {
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            box.Answer(IDOK);
        });
        doc->ResetMethodSetAndMethod();
        data = knownData();
        doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, data, true));
        doc->m_pCurrentEntry = doc->FillSpareEntry(data, nullptr, nullptr);
        recorder->seen.clear();
    }
    void TearDown() override
    {
        AfxSetModalHook({});
        ReviewTest::TearDown();
    }
    const Chan2DDeriveds& channels() const { return doc->m_pMethSet->derivedChannels; }

    Chrom3DPDA* data = nullptr;
    std::vector<CString> messages;
};

TEST_P(DerivedChannelsTest, AWavelengthBecomesAChannelOfTheSetAndTheCurrentEntry)
{
    ASSERT_TRUE(doc->CanMakeDerivedChannels());
    ASSERT_TRUE(doc->ExtractChannelAt(254.0, 200.0, 298.0));
    ASSERT_EQ(channels().size(), 1u);
    Chan2DDerived* channel = channels()[0].get();
    EXPECT_EQ(channel->name, CString("PDA 254 nm"));
    EXPECT_EQ(channel->kind, Chan2DDerived::kSingle);
    EXPECT_EQ(channel->sourceType, Chan2DDerived::kPdaSource);
    EXPECT_EQ(recorder->HintsAmong({kDerivedChannelMade, kDerivedChannelEntry}),
              (std::vector<uint32_t>{kDerivedChannelMade, kDerivedChannelEntry}));

    RvData* entry = doc->m_pCurrentEntry;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_pDerivedChan, channel);
    const auto* trace = dynamic_cast<const Chrom2DDerived*>(entry->m_pChromDB);
    ASSERT_NE(trace, nullptr);
    ASSERT_EQ(trace->values.size(), 40u);
    EXPECT_NEAR(trace->values[0], 1.0 - 24.0 / 100.0, 1e-12);
    EXPECT_EQ(doc->CurrentData3D(), data) << "the new entry's data stay the current 3D data";

    // The same wavelength again is a second channel under a name of its own.
    ASSERT_TRUE(doc->ExtractChannelAt(254.0, 200.0, 298.0));
    ASSERT_EQ(channels().size(), 2u);
    EXPECT_EQ(channels()[1]->name, CString("PDA 254 nm (2)"));
    EXPECT_TRUE(messages.empty());
}

// A channel of the set that no entry shows becomes the current entry; one an entry shows already under its
// name adds nothing (processing shows it anew).
TEST_P(DerivedChannelsTest, AChannelToShowBecomesAnEntryUnlessOneShowsItAlready)
{
    ASSERT_TRUE(doc->ExtractChannelAt(254.0, 200.0, 298.0));
    const int entries = doc->m_entries.GetSize();
    Chan2DDerived again = *channels()[0];
    doc->UpdateAllViews(nullptr, kDerivedChannelToShow, &again);
    EXPECT_EQ(doc->m_entries.GetSize(), entries);

    Chan2DDerived other = *channels()[0];
    other.name = "PDA 280 nm";
    other.value = 280.0;
    doc->UpdateAllViews(nullptr, kDerivedChannelToShow, &other);
    ASSERT_EQ(doc->m_entries.GetSize(), entries + 1);
    ASSERT_NE(doc->m_pCurrentEntry, nullptr);
    EXPECT_EQ(doc->m_pCurrentEntry->m_pDerivedChan, &other);
    EXPECT_EQ(doc->m_pCurrentEntry->m_pChromDB->channel, CString("PDA 280 nm"));
    EXPECT_TRUE(messages.empty());
    doc->DeleteContents(); // the entry names the channel, which goes with the test
}

TEST_P(DerivedChannelsTest, WhatLiesOutsideTheDataIsRefusedWithItsMessage)
{
    EXPECT_FALSE(doc->ExtractChannelAt(400.0, 200.0, 298.0));
    EXPECT_FALSE(doc->ExtractChannelAt(250.0, 310.0, 350.0));
    EXPECT_EQ(messages,
              (std::vector<CString>{Resources::string(IDS_DERIVED_CHANNEL_OUT_OF_RANGE),
                                    Resources::format(IDS_VISIBLE_RANGE_OUTSIDE_DATA, 200.0, 298.0)}));
    EXPECT_TRUE(channels().empty());
    EXPECT_TRUE(recorder->HintsAmong({kDerivedChannelMade, kDerivedChannelEntry}).empty());

    recorder->refuse = true; // a view keeping an invalid field stops it before anything is made
    EXPECT_FALSE(doc->ExtractChannelAt(254.0, 200.0, 298.0));
    EXPECT_TRUE(channels().empty());
}

TEST_P(DerivedChannelsTest, TimedWavelengthsFollowThePeaksAndTakeTheNextFreeNumber)
{
    Result* result = doc->m_pCurrentEntry->m_pResult;
    ASSERT_NE(result, nullptr);
    Peak first;
    first.startTime = 0.8;
    first.retentionTime = 1.0;
    Peak second;
    second.startTime = 2.5;
    second.retentionTime = 3.0;
    result->peaks = {first, second};
    ASSERT_TRUE(doc->MakeTimedWavelengthChannel());
    ASSERT_EQ(channels().size(), 1u);
    const Chan2DDerived& timed = *channels()[0];
    EXPECT_EQ(timed.name, Resources::format(IDS_TIMED_WAVELENGTH_NAME, 1));
    EXPECT_EQ(timed.kind, Chan2DDerived::kTimedWavelengths);
    EXPECT_EQ(timed.timedWavelengths, (std::vector<PDATimedWavelength>{{0.0, 230.0}, {2.5, 270.0}}));
    EXPECT_EQ(timed.value, Chan2DDerived::kUnset);

    doc->m_pCurrentEntry = doc->FillSpareEntry(data, nullptr, nullptr);
    doc->m_pCurrentEntry->m_pResult->peaks = {first, second};
    ASSERT_TRUE(doc->MakeTimedWavelengthChannel());
    ASSERT_EQ(channels().size(), 2u);
    EXPECT_EQ(channels()[1]->name, Resources::format(IDS_TIMED_WAVELENGTH_NAME, 2));

    doc->m_pCurrentEntry = doc->FillSpareEntry(data, nullptr, nullptr);
    doc->m_pCurrentEntry->m_pResult->peaks.clear();
    EXPECT_FALSE(doc->MakeTimedWavelengthChannel()) << "without peaks nothing is made";
    EXPECT_EQ(channels().size(), 2u);
}

TEST_P(DerivedChannelsTest, TheMaxPlotIsMadeAndRemovingTheOnlyEntryTakesTheChannelFromTheSet)
{
    ASSERT_TRUE(doc->MakeMaxPlotChannel());
    ASSERT_EQ(channels().size(), 1u);
    EXPECT_EQ(channels()[0]->value, 0.0);
    EXPECT_FALSE(channels()[0]->description.IsEmpty());
    const int entries = doc->m_entries.GetSize();
    ASSERT_NE(doc->m_pCurrentEntry->m_pDerivedChan, nullptr);

    recorder->seen.clear();
    doc->RemoveCurrentChannel();
    EXPECT_TRUE(channels().empty());
    EXPECT_EQ(doc->m_entries.GetSize(), entries - 1);
    EXPECT_EQ(recorder->HintsAmong({kDerivedChannelRemoved}), std::vector<uint32_t>{kDerivedChannelRemoved});

    doc->m_eLoadedClass = ReviewDoc::kLoadedResults; // results name the channels they were made on
    doc->m_pCurrentEntry = doc->FillSpareEntry(data, nullptr, nullptr);
    EXPECT_FALSE(doc->CanMakeDerivedChannels());
}

KW_MODEL_BACKENDS(DerivedChannelsTest);

} // namespace
} // namespace reviewtest
