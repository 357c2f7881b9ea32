// The application base: the suite's command line, help topics through the context map, and page margins.
#include <QDir>
#include <QFile>
#include <framework/ui/windows/CComboBox.h>
#include <gtest/gtest.h>
#include <model/ui/MCommandLineInfo.h>
#include <model/ui/MWinApp.h>
#include <resources/baseui_ids.h>
#include <resources/common_ids.h>
#include <resources/framework_ids.h>
#include <tests/base-ui/BaseUiTest.h>
#include <tests/support/TestEnvironment.h>

namespace {

// Covers the command line, help topics, page margins and the page setup dialog. MWinAppTest builds
// a small help folder with a context map on disk and replaces the help opener, so that pages are
// collected in a list instead of being shown. PageSetupTest runs the dialog with scripted input
// and reads the result back from the application's CPageSetup, whose margins are in hundredths of
// a millimetre. Scripts are queued before the call that opens the dialog.
TEST(MCommandLineInfoTest, SuiteSwitchesAndFrameworkSwitches)
{
    MCommandLineInfo info;
    const char* args[][2] = {{"Automation", "1"}, {"system", "1"},  {"LC 1", "0"}, {"NODE", "1"},
                             {"lab-pc", "0"},     {"project", "1"}, {"DEMO", "0"}, {"manual-clock", "1"}};
    const int count = static_cast<int>(std::size(args));
    for (int i = 0; i < count; ++i)
        info.ParseParam(args[i][0], args[i][1][0] == '1', i == count - 1);
    EXPECT_TRUE(info.m_bRunAutomated);
    EXPECT_EQ(info.m_strSystem, "LC 1");
    EXPECT_EQ(info.m_strNode, "lab-pc");
    EXPECT_EQ(info.m_strProject, "DEMO");
    EXPECT_TRUE(info.m_bManualClock);
    EXPECT_TRUE(info.m_strFileName.IsEmpty());
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileNew);

    MCommandLineInfo file;
    file.ParseParam("report.kwr", FALSE, TRUE);
    EXPECT_EQ(file.m_strFileName, "report.kwr");
    EXPECT_EQ(file.m_nShellCommand, CCommandLineInfo::FileOpen);
}

class MWinAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = kwtest::newScratchFolder("help");
        // Creates the root along with the subfolder; opening a file for writing does not create
        // missing folders.
        QDir(root).mkpath("comhelp");
        // Each entry is a topic number and a page. 200 names a file that exists but lies outside
        // the folder, and 300 names one that does not exist.
        write("comhelp/context.map",
              "# topics\n138950 editor.html#methods\n200 ../outside.html\n300 gone.html\n");
        write("comhelp/editor.html", "<html></html>");
        write("comhelp/start.html", "<html></html>");
        write("outside.html", "<html></html>");
        MWinApp2::SetHelpOpener([this](const CString& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The opener holds a pointer to this fixture, so it has to be removed before the fixture goes.
    void TearDown() override { MWinApp2::SetHelpOpener(nullptr); }
    void write(const QString& name, const QByteArray& content)
    {
        QFile file(QDir(root).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QString root;
    std::vector<CString> opened;
};

TEST_F(MWinAppTest, HelpTopicsOpenTheMappedPageInsideTheHelpFolderOnly)
{
    MWinApp app("KestrawnHelpTest");
    // No comhelp.chm is written; the pages come from the folder with the same base name.
    app.SetHelpFileName(QDir(root).filePath("comhelp.chm").toUtf8().constData());
    ASSERT_TRUE(app.HtmlHelpA(138950, HH_HELP_CONTEXT));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].toQString().endsWith("comhelp/editor.html#methods"));
    EXPECT_TRUE(app.HtmlHelpA(0, HH_DISPLAY_TOC));
    EXPECT_TRUE(opened.back().toQString().endsWith("comhelp/start.html"));

    struct Case
    {
        DWORD_PTR topic;
        const char* reason;
    };
    // 4711 is not in the map. 200 is reported as missing although its file exists, because the
    // page lies outside the help folder.
    for (const Case& c : {Case{4711, "no topic"}, Case{200, "missing"}, Case{300, "missing"}}) {
        EXPECT_FALSE(app.HtmlHelpA(c.topic, HH_HELP_CONTEXT)) << c.topic;
        EXPECT_GE(app.GetHtmlHelpError().Find(c.reason), 0) << app.GetHtmlHelpError().str();
    }
    EXPECT_EQ(opened.size(), 2u);

    app.SetHelpFileName("absent.chm");
    EXPECT_FALSE(app.HtmlHelpA(138950, HH_HELP_CONTEXT));
    EXPECT_GE(app.GetHtmlHelpError().Find("not installed"), 0);
}

TEST_F(MWinAppTest, PageMarginsShrinkADevicePage)
{
    MWinApp app("KestrawnMarginTest");
    CPageSetup& setup = app.GetPageSetup();
    setup.m_nResolution = 600;
    setup.m_rtMargin = CRect(2540, 1270, 2540, 0); // 1 inch, half an inch, 1 inch, none
    CRect page(0, 0, 4800, 6600);
    app.AdjustPageForMarginsDP(page);
    // At 600 dots per inch, 2540 becomes 600 dots and 1270 becomes 300. The right edge is 4800 -
    // 600 = 4200, and the bottom stays at 6600 because its margin is 0.
    EXPECT_EQ(page, CRect(600, 300, 4200, 6600));
    // 100 dots cannot hold side margins of 600 each, and the result must then be an empty
    // rectangle.
    CRect tiny(0, 0, 100, 100);
    app.AdjustPageForMarginsDP(tiny);
    EXPECT_TRUE(tiny.IsRectEmpty());
}

} // namespace

namespace {

class PageSetupTest : public ::testing::Test, protected uitest::BaseUiTest
{
protected:
    void SetUp() override { setUpUi(std::make_unique<MWinApp>("KestrawnPageSetupTest")); }
    void TearDown() override { tearDownUi(); }
    // The cast holds because SetUp hands an MWinApp to setUpUi.
    MWinApp& winApp() { return static_cast<MWinApp&>(*app); }
};

TEST_F(PageSetupTest, PageSetupEditsTheApplicationsSettingsAndRefusesMarginsWithoutRoom)
{
    script([](CWnd& modal) {
        auto* paper = dynamic_cast<CComboBox*>(modal.GetDlgItem(IDC_PAGESETUP_PAPER));
        ASSERT_NE(paper, nullptr);
        paper->SetCurSel(paper->FindStringExact(-1, "Letter"));
        modal.CheckRadioButton(IDC_PAGESETUP_PORTRAIT, IDC_PAGESETUP_LANDSCAPE, IDC_PAGESETUP_LANDSCAPE);
        modal.SetDlgItemText(IDC_PAGESETUP_LEFT, "25.4");
        modal.SetDlgItemText(IDC_PAGESETUP_TOP, "12.5");
        press(modal, IDOK);
    });
    winApp().OnFilePageSetup();
    const CPageSetup& setup = winApp().GetPageSetup();
    EXPECT_EQ(setup.m_nPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(setup.m_nOrientation, DMORIENT_LANDSCAPE);
    // The dialog takes millimetres: 25.4 is stored as 2540 and 12.5 as 1250.
    EXPECT_EQ(setup.m_rtMargin.left, 2540);
    EXPECT_EQ(setup.m_rtMargin.top, 1250);
    EXPECT_TRUE(boxes.empty());

    // Margins wider than the sheet are refused and leave the settings as they were.
    int focus = 0;
    script([&](CWnd& modal) {
        auto* paper = dynamic_cast<CComboBox*>(modal.GetDlgItem(IDC_PAGESETUP_PAPER));
        paper->SetCurSel(paper->FindStringExact(-1, "A5")); // 148 mm wide
        // 80 + 80 = 160 mm is more than the 148 mm width. Top and bottom are set to 1, so the
        // width alone is at fault.
        modal.SetDlgItemText(IDC_PAGESETUP_LEFT, "80");
        modal.SetDlgItemText(IDC_PAGESETUP_RIGHT, "80");
        modal.SetDlgItemText(IDC_PAGESETUP_TOP, "1");
        modal.SetDlgItemText(IDC_PAGESETUP_BOTTOM, "1");
        // Portrait has to be chosen again, since the first edit left landscape, where A5 is 210 mm
        // wide and 160 mm would fit.
        modal.CheckRadioButton(IDC_PAGESETUP_PORTRAIT, IDC_PAGESETUP_LANDSCAPE, IDC_PAGESETUP_PORTRAIT);
        press(modal, IDOK);
        // Read while the refused dialog is still open, because Cancel below takes the focus away
        // with it.
        focus = CWnd::GetFocus() != nullptr ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
        EXPECT_TRUE(modal.ContinueModal());
        press(modal, IDCANCEL);
    });
    winApp().OnFilePageSetup();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(focus, static_cast<int>(IDC_PAGESETUP_LEFT));
    // These are the values from the first edit, so neither the refused input nor the Cancel
    // reached the settings.
    EXPECT_EQ(winApp().GetPageSetup().m_rtMargin.left, 2540);
    EXPECT_EQ(winApp().GetPageSetup().m_nOrientation, DMORIENT_LANDSCAPE);
}

} // namespace
