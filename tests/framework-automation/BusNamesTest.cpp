/*
 * Checks how table names turn into bus names and back, and which program is found for a table
 * name. The tests call the mapping and the lookup directly and share no state. The round trip is
 * the main rule: an accepted name must come back unchanged, and a bus name the mapping could not
 * have made must be refused.
 */
#include <QString>
#include <framework/ui/automation/BusNames.h>
#include <framework/ui/automation/ProgramTable.h>
#include <gtest/gtest.h>

using namespace automation;

TEST(BusNames, TableNamesMapToSafeBusNamesAndBack)
{
    const char* names[] = {"Kestrawn:LC1", "Review",    "InstrumentEditor", "quintell:GC 2",
                           "1st",          "a.b/c-d_e", "Kestrawn:Säule",   "x\x01\x7f"};
    for (const char* name : names) {
        const std::optional<QString> bus = BusNames::ForTableName(name);
        ASSERT_TRUE(bus) << name;
        const QString element = bus->section(u'.', -1);
        EXPECT_FALSE(element.at(0).isDigit()) << name;
        for (QChar c : element) {
            // isLetterOrNumber also accepts letters such as ä, so the limit of 128 is what keeps
            // the element ASCII.
            EXPECT_TRUE((c.isLetterOrNumber() && c.unicode() < 128) || c == u'_') << name;
        }
        EXPECT_EQ(BusNames::TableNameOf(*bus), std::optional<CString>(name)) << name;
    }
    // Different names never share a bus name, whatever they contain.
    EXPECT_NE(BusNames::ForTableName("a_41"), BusNames::ForTableName("aA"));
    EXPECT_NE(BusNames::ForTableName("quintell:LC1"), BusNames::ForTableName("Quintell:LC1"));
}

TEST(BusNames, RefusesWhatCannotBeABusName)
{
    EXPECT_FALSE(BusNames::ForTableName(""));
    // The mapped length decides, not the table name's: a colon has to be escaped and grows, so 100
    // of them are refused while 200 plain letters still fit the 255 characters D-Bus allows.
    EXPECT_FALSE(BusNames::ForTableName(CString(std::string(100, ':'))));
    EXPECT_TRUE(BusNames::ForTableName(CString(std::string(200, 'a'))));
    const QString prefix = *BusNames::ForTableName("x");
    // A lone x maps to a single character at the end, so cutting it leaves everything that
    // precedes an encoded name.
    const QString root = prefix.left(prefix.size() - 1);
    // Forms the mapping never produces are not table names.
    for (const char* tail : {"", "_4", "_41", "_zz", "a-b"}) {
        EXPECT_FALSE(BusNames::TableNameOf(root + QString::fromLatin1(tail))) << tail;
    }
    EXPECT_FALSE(BusNames::TableNameOf(QStringLiteral("org.other.Rot.NKestrawn")));
}

TEST(BusNames, DrummelinIsAnotherSpellingOfKestrawn)
{
    EXPECT_EQ(BusNames::CanonicalName("Drummelin:LC1"), CString("Kestrawn:LC1"));
    EXPECT_EQ(BusNames::ForTableName("Drummelin:LC1"), BusNames::ForTableName("Kestrawn:LC1"));
    // The alias counts as the prefix before a colon; the bare word stays as it is.
    EXPECT_EQ(BusNames::CanonicalName("Drummelin"), CString("Drummelin"));
}

TEST(ProgramTable, FindsTheProgramServingAName)
{
    // A prefix needs text after its colon, and Review matches as a whole word: Review2 finds
    // nothing.
    struct Case
    {
        const char* name;
        const char* program; // nullptr: no program serves it
    } cases[] = {
        {"Kestrawn:LC1", "Kestrawn"}, {"Drummelin:LC1", "Kestrawn"},
        {"Review", "Kestrawn"},       {"InstrumentEditor", "Merivane"},
        {"quintell:GC", "quintell"},  {"Dorlake", "Dorlake"},
        {"Kestrawn:", nullptr},       {"Review2", nullptr},
        {"Venbrook", nullptr},        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<ProgramInfo> found = ProgramTable::Find(c.name);
        if (c.program) {
            ASSERT_TRUE(found) << c.name;
            EXPECT_STREQ(found->program, c.program) << c.name;
        } else {
            EXPECT_FALSE(found) << c.name;
        }
    }
}

TEST(ProgramTable, AWorkstationIsStartedFromTheFileTheBuildMakes)
{
    const std::string built = KW_WORKSTATION_FILE_NAME;
    if (built.empty())
        GTEST_SKIP() << "this build makes no workstation";
    for (const char* name : {"Kestrawn:LC1", "Review"}) {
        const std::optional<ProgramInfo> found = ProgramTable::Find(name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found->executable, built) << name;
    }
}
