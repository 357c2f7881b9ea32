// Which instrument plays which setup: the matches a method needs, the ones only one instrument can
// play, and the user's answers kept per system, on both back ends.
#include "ModelTestDatabase.h"

#include <model/data/InstMeth.h>
#include <model/data/acquisition/CMapNameToInstMethDB.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/InstrumentMatchesDB.h>

namespace {

constexpr int kPumpType = 7;
constexpr int kUvType = 4;
constexpr int kPdaType = 21;

InstConfig instrumentOf(int type, const char* name)
{
    InstConfig instrument;
    instrument.type = type;
    instrument.name = name;
    return instrument;
}

std::vector<CString> chosen(const InstrumentMatches& matches)
{
    std::vector<CString> names;
    for (const InstrumentMatch& match : matches)
        names.push_back(match.instrumentName);
    return names;
}

class InstrumentMatchesTest : public ModelDbTest
{
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        // A back end that is not available skips in the base; storing then would fail instead of skip.
        if (IsSkipped())
            return;
        InstMeth method;
        method.SetName("Two detectors");
        for (int type : {kUvType, kUvType, kPumpType})
            method.setups.emplace_back(type);
        ASSERT_EQ(method.Store("anna"), 0);
        ASSERT_NE(methods.Fetch("Two detectors"), nullptr);
        config.id = 7;
        for (const InstConfig& instrument : {instrumentOf(kUvType, "Det A"), instrumentOf(kUvType, "Det B"),
                                             instrumentOf(kPumpType, "Pump")})
            config.instruments.push_back(instrument);
    }

    CMapNameToInstMethDB methods;
    ChromSysConfig config;
};

TEST_P(InstrumentMatchesTest, OnlyTheSetupsSeveralInstrumentsCouldPlayStayOpenUntilAnswered)
{
    InstrumentMatches matches = InstrumentMatchesDB::FindMatchesNeeded(methods, config, {}, {});
    ASSERT_EQ(matches.size(), 3u);
    std::vector<std::size_t> open;
    ASSERT_EQ(InstrumentMatchesDB::AssignUniqueMatches(matches, config, {}, open), 0);
    EXPECT_EQ(open, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(chosen(matches), (std::vector<CString>{"", "", "Pump"}));
    // Matches already held are not needed again.
    EXPECT_TRUE(InstrumentMatchesDB::FindMatchesNeeded(methods, config, matches, {}).empty());

    matches[0].instrumentName = "Det B";
    matches[1].instrumentName = "Det A";
    ASSERT_EQ(InstrumentMatchesDB::Store(matches, config.id), 0);
    ASSERT_EQ(InstrumentMatchesDB::Store(matches, config.id), 0); // answering again replaces

    // The same system takes the stored answers; another system asks again.
    InstrumentMatches again = InstrumentMatchesDB::FindMatchesNeeded(methods, config, {}, {});
    ASSERT_EQ(InstrumentMatchesDB::AssignUniqueMatches(again, config, {}, open), 0);
    EXPECT_TRUE(open.empty());
    EXPECT_EQ(chosen(again), (std::vector<CString>{"Det B", "Det A", "Pump"}));
    config.id = 8;
    InstrumentMatches other = InstrumentMatchesDB::FindMatchesNeeded(methods, config, {}, {});
    ASSERT_EQ(InstrumentMatchesDB::AssignUniqueMatches(other, config, {}, open), 0);
    EXPECT_EQ(open.size(), 2u);
    EXPECT_EQ(Count("INSTRUMENTMATCHES"), 3);
}

TEST_P(InstrumentMatchesTest, AnInstrumentThatAcceptsTheSetupsTypePlaysIt)
{
    config.instruments.clear();
    config.instruments.push_back(instrumentOf(kPdaType, "PDA"));
    config.instruments.push_back(instrumentOf(kPumpType, "Pump"));
    const CompatibilityLists lists{{"PdaDetector", "PdaDetector", "UvDetector"}};
    EXPECT_TRUE(InstrumentMatchesDB::FindMatchesNeeded(methods, config, {}, {}).size() == 1u);
    InstrumentMatches matches = InstrumentMatchesDB::FindMatchesNeeded(methods, config, {}, lists);
    ASSERT_EQ(matches.size(), 3u);
    std::vector<std::size_t> open;
    ASSERT_EQ(InstrumentMatchesDB::AssignUniqueMatches(matches, config, lists, open), 0);
    // One detector for two setups: the first takes it, the second has none left to choose from.
    EXPECT_EQ(chosen(matches), (std::vector<CString>{"PDA", "", "Pump"}));
    EXPECT_EQ(open, (std::vector<std::size_t>{1}));
}

KW_MODEL_BACKENDS(InstrumentMatchesTest);

} // namespace
