// The run preferences record of a system: its stored form and how the frame keeps it.
#include "WindowTestSupport.h"

#include <base/data/Pref.h>
#include <base/data/SqlStatus.h>
#include <cstring>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <model/data/PlateLayouts.h>
#include <run/DrummelinPrefs.h>

namespace windowtest {
namespace {

// Sends a system's run preferences through the database and the frame, and edits them through
// their field definitions. The record is stored under the system's name and read when the frame
// connects, so a test that prepares a stored record does so before connect(). The remaining tests
// need no window: they work on the record or on an archive in memory.
class RunPreferencesTest : public RunWindowTest
{
};

DrummelinPrefs changed()
{
    // Every call builds an equal record, so a test can hand one to the frame and compare the
    // result with another that the frame has not touched.
    DrummelinPrefs prefs;
    prefs.runValue = 7;
    prefs.text1 = "Assay";
    prefs.text2 = "Wash";
    prefs.text3 = "Ünterhalt";
    prefs.amount = 0.1 + 0.2; // not 0.3: every bit must come back
    prefs.printer = "lab-printer";
    prefs.dualTowerChoice = 1;
    prefs.dualTowerChoiceA7890 = 1;
    prefs.plateLayouts.emplace_back("1", PlateDef("ANSI-48Vial2mLHolder", 6, 8, 0, 1));
    // The user's own: one the program added would go again on a system without a single-vial sampler.
    prefs.plateLayouts.emplace_back("V", PlateDef("V", 1, 4, 0, 1), false);
    prefs.gcSyringeOption = true;
    prefs.frontSyringeSize = GCSyringe10uL;
    prefs.frontSyringeOption = false;
    prefs.rearSyringeSize = GCSyringe100uL;
    prefs.rearSyringeOption = false;
    prefs.pressureUnit = DrummelinPrefs::PressureKPa;
    return prefs;
}

void expectSame(const DrummelinPrefs& a, const DrummelinPrefs& b)
{
    EXPECT_EQ(a.runValue, b.runValue);
    EXPECT_EQ(a.text1, b.text1);
    EXPECT_EQ(a.text2, b.text2);
    EXPECT_EQ(a.text3, b.text3);
    // The bytes are compared because a tolerant comparison would hide a loss: 0.1 + 0.2 and 0.3
    // are neighbouring doubles, which EXPECT_DOUBLE_EQ takes as equal.
    EXPECT_EQ(std::memcmp(&a.amount, &b.amount, sizeof a.amount), 0);
    EXPECT_EQ(a.printer, b.printer);
    EXPECT_EQ(a.dualTowerChoice, b.dualTowerChoice);
    EXPECT_EQ(a.dualTowerChoiceA7890, b.dualTowerChoiceA7890);
    EXPECT_EQ(a.plateLayouts, b.plateLayouts);
    EXPECT_EQ(a.gcSyringeOption, b.gcSyringeOption);
    EXPECT_EQ(a.frontSyringeSize, b.frontSyringeSize);
    EXPECT_EQ(a.frontSyringeOption, b.frontSyringeOption);
    EXPECT_EQ(a.rearSyringeSize, b.rearSyringeSize);
    EXPECT_EQ(a.rearSyringeOption, b.rearSyringeOption);
    EXPECT_EQ(a.pressureUnit, b.pressureUnit);
}

// A record of the first schema, written field by field: no A7890 choice at its end.
QByteArray schemaOneRecord()
{
    CArchive ar(CArchive::store);
    const char name[] = "DrummelinPrefs";
    // The array counts its terminating zero, 15 bytes in all, while the record holds the 14
    // characters of the name and their length.
    ar << uint16_t(0xFFFF) << uint16_t(1) << uint16_t(sizeof name - 1);
    ar.Write(name, sizeof name - 1);
    // The values carry no names in the record, so their order and width are the format: printer,
    // run value, three texts, amount and dual-tower choice. The casts fix the width of the
    // integers.
    ar << CString("old-printer") << int32_t(3) << CString("M1") << CString("") << CString("M3") << 12.5
       << int32_t(1);
    ar.WriteCount(0); // no plate layouts
    // The syringe option comes first, then size and option of the front and of the rear syringe,
    // and the pressure unit last; the 1 is read back as PressureBar.
    ar << true << uint16_t(GCSyringe5uL) << true << uint16_t(GCSyringe5uL) << false << uint16_t(1);
    // Closing completes the archive before its bytes are taken; data still in a buffer would be
    // missing from the copy.
    ar.Close();
    return ar.GetFile()->ToByteArray();
}

TEST_P(RunPreferencesTest, TheSystemsRunPreferencesComeBackBitForBit)
{
    openWindow();
    connect();
    frame->m_prefs = changed();
    frame->SaveRunDefaults();
    // The window is closed and opened anew so that the compared record comes from the database and
    // not from the frame's memory.
    closeWindow();

    openWindow();
    connect();
    expectSame(frame->m_prefs, changed());
}

TEST_P(RunPreferencesTest, ARecordOfTheFirstSchemaReadsCompletely)
{
    ASSERT_EQ(Pref::Store("LC1 on N1", "Defaults", schemaOneRecord()), 0);
    openWindow();
    // The record has no value for this member. Presetting 1 makes the 0 expected at the end prove
    // that reading resets it, not that it was untouched.
    frame->m_prefs.dualTowerChoiceA7890 = 1;
    connect();
    const DrummelinPrefs& read = frame->m_prefs;
    EXPECT_EQ(read.printer, CString("old-printer"));
    EXPECT_EQ(read.runValue, 3);
    EXPECT_EQ(read.text1, CString("M1"));
    EXPECT_EQ(read.text3, CString("M3"));
    EXPECT_EQ(read.amount, 12.5);
    EXPECT_EQ(read.dualTowerChoice, 1);
    EXPECT_TRUE(read.plateLayouts.empty());
    EXPECT_TRUE(read.gcSyringeOption);
    EXPECT_EQ(read.frontSyringeSize, GCSyringe5uL);
    EXPECT_FALSE(read.rearSyringeOption);
    EXPECT_EQ(read.pressureUnit, DrummelinPrefs::PressureBar);
    EXPECT_EQ(read.dualTowerChoiceA7890, 0);
}

TEST_P(RunPreferencesTest, ATruncatedRecordLeavesTheDefaultsAndTheOtherRecords)
{
    QByteArray record = schemaOneRecord();
    // The last value, the pressure unit, takes two bytes, so the cut removes it and also reaches
    // into the value before it. Everything earlier is still readable, yet the frame must end with
    // plain defaults and not with a mixture.
    record.chop(3);
    ASSERT_EQ(Pref::Store("LC1 on N1", "Defaults", record), 0);
    CArchive visible(CArchive::store);
    // This second record of the same system is intact. It shows that the failure on "Defaults"
    // does not stop the loading of the others.
    visible << int32_t(1);
    ASSERT_EQ(Pref::StorePref("LC1 on N1", "ToolbarVisible", visible), 0);
    openWindow();
    connect();
    expectSame(frame->m_prefs, DrummelinPrefs());
    EXPECT_EQ(frame->m_preferencesBarVisible, 1);
}

TEST_P(RunPreferencesTest, TheStandardPlateIsKeptInTheProjectByName)
{
    PlateDef plate;
    ASSERT_EQ(PlateDef::Fetch(*context->Connection(), "ANSI-48Vial2mLHolder", plate), 0);
    EXPECT_EQ(plate, PlateDef("ANSI-48Vial2mLHolder", 6, 8, 0, 1));
    // The quote must be matched as a part of the name, which no plate has. If it ended the literal
    // in the statement, the OR would hold for every row and a plate would be fetched.
    EXPECT_EQ(PlateDef::Fetch(*context->Connection(), "ANSI-48Vial2mLHolder' OR '1'='1", plate), SQL_NO_DATA);
}

INSTANTIATE_TEST_SUITE_P(Backends, RunPreferencesTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

// The run preferences dialog edits the record through its fields: each field reaches its own member,
// with the limits and choices it offers.
TEST(RunPreferencesFields, EachFieldEditsItsMemberWithinItsLimits)
{
    const FieldDefs& defs = DrummelinPrefs::GetFieldDefs();
    DrummelinPrefs prefs;
    CString message;
    // The cases run in order on one record, and that order matters: 21731 accepts 12.5 and then
    // refuses 0 and 700, 21732 accepts 7 and then refuses 101. The checks below expect 12.5 and 7,
    // so a refused text must leave its member as it was. The -1 stands for any code other than 0.
    const struct
    {
        int id;
        const char* text;
        int code; // 0 when accepted
    } cases[] = {{21730, "Plotter 2", 0}, {21731, "12.5", 0},       {21731, "0", -1},
                 {21731, "700", -1},      {21732, "7", 0},          {21732, "101", -1},
                 {21733, "Isocratic", 0}, {21734, "Defaults A", 0}, {22054, "Gradient", 0},
                 {21729, "Yes", 0},       {22515, "kPa", 0},        {23254, "Yes", 0}};
    for (const auto& c : cases) {
        const FieldDef* def = defs.GetDef(c.id);
        ASSERT_NE(def, nullptr) << c.id;
        const int code = def->Set(&prefs, c.text, true, message);
        if (c.code == 0)
            EXPECT_EQ(code, 0) << c.id << " " << c.text << ": " << message.GetString();
        else
            EXPECT_NE(code, 0) << c.id << " " << c.text;
    }
    EXPECT_EQ(prefs.printer, "Plotter 2");
    EXPECT_DOUBLE_EQ(prefs.amount, 12.5);
    EXPECT_EQ(prefs.runValue, 7);
    EXPECT_EQ(prefs.text1, "Isocratic");
    EXPECT_EQ(prefs.text2, "Defaults A");
    EXPECT_EQ(prefs.text3, "Gradient");
    EXPECT_EQ(prefs.dualTowerChoice, 1);
    EXPECT_EQ(prefs.pressureUnit, DrummelinPrefs::PressureKPa);
    EXPECT_EQ(prefs.dualTowerChoiceA7890, 1);
    EXPECT_EQ(defs.GetDef(22515)->GetName(), "Pressure unit");
}

TEST(PlateLayoutsRecord, ACountLargerThanTheRecordIsRefused)
{
    CArchive ar(CArchive::store);
    // The record announces 1000 layouts but holds a single string. The count has to be checked
    // against what is left in the record before it is relied on.
    ar.WriteCount(1000);
    ar << CString("1");
    ar.Close();
    CArchive loading(ar.GetFile()->ToByteArray());
    PlateLayouts layouts;
    // An entry already present shows that the refusal comes before the list is emptied or resized.
    layouts.emplace_back("kept", PlateDef());
    EXPECT_THROW(layouts.Serialize(loading), CArchiveException);
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0].name, CString("kept"));
}

} // namespace
} // namespace windowtest
