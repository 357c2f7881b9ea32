// The export destinations' folder browser and folder check, and the suite's file dialog.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QWidget>
#include <dialogs/BrowseForFolder.h>
#include <dialogs/DirectoryExists.h>
#include <dialogs/FolderDialog.h>
#include <dialogs/MFileDialog.h>
#include <framework/ui/windows/ModalHook.h>
#include <gtest/gtest.h>
#include <resources/common_ids.h>
#include <resources/framework_ids.h>
#include <tests/support/TestEnvironment.h>

namespace {

// Runs the folder check, the folder browser, the extension helper and the file dialog, mostly
// against a scratch folder on disk. Modal windows are answered by a hook: a test installs a lambda
// with AfxSetModalHook and then makes the call that opens the window, and the lambda checks and
// answers the window while that call is still running. The hook must therefore be in place before
// the call.
class FolderAndFileDialogTest : public ::testing::Test
{
protected:
    // The hooks capture locals of the test by reference, so one left installed would refer to
    // variables that are gone.
    void TearDown() override { AfxSetModalHook(nullptr); }

    // Members are initialised while Google Test constructs the fixture for a running test, so
    // current_test_info() is not null here.
    QString folder = kwtest::newScratchFolder(
        QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(FolderAndFileDialogTest, DirectoryExistsOnlyForFolders)
{
    QFile file(folder + "/file.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(DirectoryExists(CString(folder)));
    EXPECT_FALSE(DirectoryExists(CString(folder + "/file.txt")));
    EXPECT_FALSE(DirectoryExists(CString(folder + "/missing")));
    // An empty path is no folder, although Qt's QDir would read it as the current directory.
    EXPECT_FALSE(DirectoryExists(CString()));
}

TEST_F(FolderAndFileDialogTest, BrowseForFolderShowsFoldersAndTakesOnlyAnExistingOne)
{
    ASSERT_TRUE(QDir(folder).mkdir("out"));
    CString chosen(folder);
    AfxSetModalHook([&](CWnd& modal) {
        auto& dialog = dynamic_cast<FolderDialog&>(modal);
        CString title;
        dialog.GetWindowText(title);
        EXPECT_EQ(title, "Choose a folder");
        auto* qt = dialog.GetWidget()->findChild<QFileDialog*>();
        ASSERT_NE(qt, nullptr);
        EXPECT_EQ(qt->fileMode(), QFileDialog::Directory);
        EXPECT_EQ(qt->directory().absolutePath(), folder);
        // A refused choice leaves the dialog open, so the next call can still choose a folder.
        EXPECT_FALSE(dialog.ChooseFolder(CString(folder + "/missing")));
        EXPECT_TRUE(dialog.ChooseFolder(CString(folder + "/out")));
    });
    EXPECT_TRUE(BrowseForFolder("Choose a folder", chosen));
    EXPECT_EQ(chosen, CString(folder + "/out"));

    // After Cancel the caller's string still holds the folder of the first run.
    AfxSetModalHook([](CWnd& modal) { dynamic_cast<FolderDialog&>(modal).EndDialog(IDCANCEL); });
    EXPECT_FALSE(BrowseForFolder("Choose a folder", chosen));
    EXPECT_EQ(chosen, CString(folder + "/out"));
}

TEST_F(FolderAndFileDialogTest, TheExtensionIsTheFileNamesAsWritten)
{
    // Only a dot after the last slash counts: "/data.d/run" has none there and gives an empty
    // text, and "run.tar.txt" gives the part from its last dot.
    const struct
    {
        const char* path;
        const char* extension;
    } cases[] = {{"/data/run.CDF", ".CDF"},
                 {"/data/run.rw1", ".rw1"},
                 {"/data.d/run", ""},
                 {"run.tar.txt", ".txt"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(GetExtPortionOnlyOfFile(c.path), c.extension) << c.path;
}

TEST_F(FolderAndFileDialogTest, TheFileDialogTakesItsTitleFromAString)
{
    // An open dialog titled by another string than its own "Open".
    MFileDialog dialog(AFX_IDS_SAVEFILE, TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    QFile file(folder + "/a.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    AfxSetModalHook([&](CWnd& modal) {
        auto& fd = dynamic_cast<CFileDialog&>(modal);
        CString title;
        fd.GetWindowText(title);
        EXPECT_EQ(title, "Save As");
        EXPECT_TRUE(fd.Choose(std::vector<CString>{CString(folder + "/a.txt")}));
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), CString(folder + "/a.txt"));
}

} // namespace
