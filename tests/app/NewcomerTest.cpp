// A newcomer's session in one process: the start asks for the log-on, the user switches through every
// mode, changes a preference, moves the window and exits; the next start brings both back.
#include "AppTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QRegularExpression>
#include <QSettings>
#include <base/data/Environment.h>
#include <base/ui/LogOnDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/MessageQueue.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/ui/MDocument.h>
#include <resources/app_ids.h>
#include <resources/baseui_ids.h>
#include <resources/common_ids.h>
#include <tests/base-data/TestDatabase.h>

namespace {

class NewcomerTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        location = testdb::Fresh(testdb::Backend::SQLite);
        QDir().mkpath(QFileInfo(Environment::MachineSettingsFile()).absolutePath());
        QSettings machine(Environment::MachineSettingsFile(), QSettings::IniFormat);
        machine.setValue("Database/Folder", location.folder);
        machine.sync();
        // The user: logs on as the chemist to DEMO, and declines whatever else the start asks.
        AfxSetModalHook([this](CWnd& modal) {
            if (dynamic_cast<LogOnDlg*>(&modal) != nullptr) {
                ++logOns;
                modal.SetDlgItemText(IDC_LOGON_USER, "chem");
                modal.SetDlgItemText(IDC_LOGON_PASSWORD, testdb::kChemistPassword);
                modal.SetDlgItemText(IDC_LOGON_PROJECT, "DEMO");
                modal.SendMessage(WM_COMMAND, IDOK, 0);
            } else if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                box->Answer(box->GetButtons().back());
            } else {
                static_cast<CDialog&>(modal).EndDialog(IDCANCEL);
            }
        });
    }
    void TearDown() override
    {
        MDocument::LogOffApplication();
        QFile::remove(Environment::MachineSettingsFile());
        AppTest::TearDown();
    }
    // Starts the program as a newcomer does and answers the frame.
    MDIFrameWnd* start()
    {
        char program[] = "Kestrawn";
        char* argv[] = {program};
        app->SetCommandLine(1, argv);
        EXPECT_TRUE(app->InitInstance());
        Deliver();
        frameGuard = CWnd::Guard(app->m_pMainWnd);
        return dynamic_cast<MDIFrameWnd*>(app->m_pMainWnd);
    }

    int logOns = 0;
};

TEST_F(NewcomerTest, PlacementAndPreferencesComeBackAtTheNextStart)
{
    MDIFrameWnd* first = start();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(logOns, 1);
    EXPECT_TRUE(app->m_started);
    EXPECT_TRUE(first->OnBrowseProject());
    EXPECT_TRUE(first->ShowInstrumentEditor());
    EXPECT_TRUE(first->OnReviewWindow());
    EXPECT_TRUE(first->ShowReportWindow());
    EXPECT_TRUE(first->OnBrowseProject());
    CAppPreferences changed = app->m_preferences;
    changed.general = true;
    app->ApplyPreferences(changed);
    first->MoveWindow(140, 90, 880, 610);
    // Exit through the main window's close box.
    first->SendMessage(WM_CLOSE);
    Deliver();
    ASSERT_FALSE(frameGuard) << "the main window did not close";
    app->ExitInstance();
    delete app;
    MDocument::LogOffApplication();
    kw::ui::MessageQueue::instance().resetQuit();

    app = new TolvaneApp;
    MDIFrameWnd* second = start();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(logOns, 2);
    EXPECT_TRUE(app->m_preferences.general);
    CRect rect;
    second->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 880);
    EXPECT_EQ(rect.Height(), 610);
}

} // namespace

namespace {

// Help > About names the version the build made, and every window carries the program's own icon,
// not the toolkit's.
TEST_F(NewcomerTest, AboutNamesTheBuiltVersionAndWindowsCarryTheProgramsIcon)
{
    MDIFrameWnd* main = start();
    ASSERT_NE(main, nullptr);
    CString version;
    AfxSetModalHook([&](CWnd& modal) {
        modal.GetDlgItemText(IDC_ABOUT_VERSION, version);
        static_cast<CDialog&>(modal).EndDialog(IDOK);
    });
    main->SendMessage(WM_COMMAND, ID_APP_ABOUT, 0);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+")).match(version.toQString()).hasMatch())
        << version.GetString();
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(main->GetWidget()->windowIcon().cacheKey(), icon.cacheKey());
}

} // namespace
