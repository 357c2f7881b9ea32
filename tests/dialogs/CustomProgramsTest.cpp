// The user's own programs: read from the settings, added to menus once, started without a shell.
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <base/data/Environment.h>
#include <dialogs/CustomPrograms.h>
#include <framework/ui/windows/CMenu.h>
#include <gtest/gtest.h>

namespace {

class CustomProgramsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings file may lie in a folder that does not exist yet, so the folder is made
        // first.
        QDir().mkpath(QFileInfo(Environment::UserSettingsFile()).absolutePath());
        // QSettings writes its changes at the latest when it is destroyed, so the file is complete
        // once SetUp returns.
        QSettings user(Environment::UserSettingsFile(), QSettings::IniFormat);
        user.beginGroup("CustomPrograms");
        // The array is named after the application whose menus take the entries; a lookup under
        // another name finds none.
        user.beginWriteArray("Kestrawn");
        user.setArrayIndex(0);
        user.setValue("title", "Export to LIMS");
        user.setValue("program", "/bin/true");
        user.setArrayIndex(1);
        user.setValue("title", "Without a program");
        user.endArray();
        user.endGroup();
    }
    // The file is removed after each test, so no entries remain for code that reads the same
    // settings later.
    void TearDown() override { QFile::remove(Environment::UserSettingsFile()); }
};

TEST_F(CustomProgramsTest, TheUsersProgramsBecomeOnePopupPerMenu)
{
    CMenu first;
    CMenu second;
    first.CreateMenu();
    second.CreateMenu();
    CustomPrograms::AddCustomMenu("Kestrawn", {&first, &second});
    // The first menu is passed a second time and must still hold a single popup, so repeated calls
    // add nothing.
    CustomPrograms::AddCustomMenu("Kestrawn", {&first});
    for (CMenu* menu : {&first, &second}) {
        ASSERT_EQ(menu->GetMenuItemCount(), 1u);
        CMenu* popup = menu->GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        // An entry without a program is left out.
        ASSERT_EQ(popup->GetMenuItemCount(), 1u);
        EXPECT_EQ(popup->GetMenuItemID(0), CustomPrograms::FirstCommand);
        EXPECT_EQ(popup->GetMenuString(0, MF_BYPOSITION), "Export to LIMS");
    }
    EXPECT_TRUE(CustomPrograms::Entries("Merivane").empty());
}

TEST_F(CustomProgramsTest, OnlyACommandOfAListedProgramStartsOne)
{
    EXPECT_TRUE(CustomPrograms::HandleCustomMenu("Kestrawn", CustomPrograms::FirstCommand));
    // The second setting has no program and gets no command, so the number after the first belongs
    // to nothing. The next check lies beyond the whole command range.
    EXPECT_FALSE(CustomPrograms::HandleCustomMenu("Kestrawn", CustomPrograms::FirstCommand + 1));
    EXPECT_FALSE(CustomPrograms::HandleCustomMenu("Kestrawn", CustomPrograms::LastCommand + 1));
}

TEST_F(CustomProgramsTest, StartedProgramsFindTheConnectedSystemInTheirEnvironment)
{
    CustomPrograms::SetSystem("LC1");
    CustomPrograms::SetAcqServer("N1");
    QProcessEnvironment environment = CustomPrograms::ProgramEnvironment();
    EXPECT_EQ(environment.value("KESTRAWN_SYSTEM"), "LC1");
    EXPECT_EQ(environment.value("KESTRAWN_ACQ_SERVER"), "N1");
    // The started program gets the inherited environment with the two variables added, so PATH is
    // still there.
    EXPECT_TRUE(environment.contains("PATH"));

    // The names are kept statically, so emptying them also cleans up for later tests. An empty
    // name removes its variable instead of leaving it blank.
    CustomPrograms::SetSystem("");
    CustomPrograms::SetAcqServer("");
    environment = CustomPrograms::ProgramEnvironment();
    EXPECT_FALSE(environment.contains("KESTRAWN_SYSTEM")) << "no system connected";
    EXPECT_FALSE(environment.contains("KESTRAWN_ACQ_SERVER"));
}

} // namespace
