// The application base: the suite's command line, help topics through the context map, and page margins.
#include <model/ui/MCommandLineInfo.h>
#include <model/ui/MWinApp.h>

#include <gtest/gtest.h>
#include <tests/support/TestEnvironment.h>

#include <QDir>
#include <QFile>

namespace {

TEST(MCommandLineInfoTest, SuiteSwitchesAndFrameworkSwitches)
{
    MCommandLineInfo info;
    const char* args[][2] = {{"Automation", "1"}, {"system", "1"}, {"LC 1", "0"}, {"NODE", "1"},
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
        QDir(root).mkpath("comhelp");
        write("comhelp/context.map", "# topics\n138950 editor.html#methods\n200 ../outside.html\n300 gone.html\n");
        write("comhelp/editor.html", "<html></html>");
        write("comhelp/start.html", "<html></html>");
        write("outside.html", "<html></html>");
        MWinApp2::SetHelpOpener([this](const CString& url) {
            opened.push_back(url);
            return true;
        });
    }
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
    EXPECT_EQ(page, CRect(600, 300, 4200, 6600));
    CRect tiny(0, 0, 100, 100);
    app.AdjustPageForMarginsDP(tiny);
    EXPECT_TRUE(tiny.IsRectEmpty());
}

} // namespace
