// The file dialog: what it offers a person, and its answers through the modal hook.
#include "UiTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CFileDialog.h>
#include <tests/support/TestEnvironment.h>

using namespace uitest;

namespace {

// Runs CFileDialog through DoModal with nobody at the screen: a hook given to AfxSetModalHook
// receives the running dialog, inspects it and answers it with Choose, EndDialog or a typed
// Return. Once DoModal has returned, the tests read the outcome from the same dialog object. The
// hook has to be installed before DoModal, and the hooks that capture do so by reference, so they
// use locals of the test that is still running. Paths come from file(), which puts a name under a
// scratch folder made for the running test.
class FileDialogTest : public UiTest
{
protected:
    CString file(const char* name) const { return CString(folder + u'/' + QString::fromUtf8(name)); }
    void touch(const char* name) const
    {
        // Opening for writing creates the file and the destructor of f closes it, so an empty file
        // stays on disk, enough for a check that it exists.
        QFile f(file(name).toQString());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // GoogleTest builds a new fixture for each test and sets current_test_info() before that, so
    // the name is already known in this initialiser.
    QString folder = kwtest::newScratchFolder(
        QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

CString titleOf(const CWnd& w)
{
    CString text;
    w.GetWindowText(text);
    return text;
}

} // namespace

TEST_F(FileDialogTest, ASaveDialogOffersItsFiltersAndCompletesTheExtension)
{
    CFileDialog dlg(FALSE, "pdf", file("Report 12").GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "PDF files (*.pdf)|*.pdf|Text files|*.txt;*.text|Pictures (*.emf)|*.emf||");
    // The index counts from one: 2 preselects "Text files", whose patterns the dialog adds to its
    // name with a space in place of the semicolon. The hook later chooses with filter 1, and that
    // number is read back at the end.
    dlg.m_ofn.nFilterIndex = 2;
    bool inspected = false;
    AfxSetModalHook([&](CWnd& modal) {
        // A cast to a reference throws std::bad_cast if another kind of window is running, so
        // nothing below works on a null dialog.
        auto& fd = dynamic_cast<CFileDialog&>(modal);
        EXPECT_EQ(fd.GetNameFilters(), (std::vector<CString>{"PDF files (*.pdf)", "Text files (*.txt *.text)",
                                                             "Pictures (*.emf)"}));
        QWidget* window = fd.GetWidget();
        EXPECT_TRUE(window->isWindow()); // an owned popup, not a child of the main window
        auto* qt = window->findChild<QFileDialog*>();
        // A failed ASSERT leaves only the lambda, not the test; inspected then stays false and is
        // caught after DoModal.
        ASSERT_NE(qt, nullptr);
        EXPECT_TRUE(qt->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_FALSE(qt->isWindow());
        EXPECT_EQ(qt->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(qt->selectedNameFilter(), "Text files (*.txt *.text)");
        EXPECT_EQ(titleOf(fd), CString("Save As"));
        EXPECT_FALSE(fd.Choose(file("no-folder/out").GetString())); // refused: the dialog stays
        // The name has no extension; both the default extension and filter 1 say pdf, so the path
        // becomes "Report 12.pdf".
        inspected = fd.Choose({file("Report 12")}, 1);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(inspected);
    EXPECT_EQ(dlg.GetPathName(), file("Report 12.pdf"));
    EXPECT_EQ(dlg.GetFileName(), CString("Report 12.pdf"));
    EXPECT_EQ(dlg.GetFileExt(), CString("pdf"));
    EXPECT_EQ(dlg.GetFileTitle(), CString("Report 12"));
    EXPECT_EQ(dlg.GetFolderPath(), CString(folder));
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
}

TEST_F(FileDialogTest, AnOpenDialogTakesOnlyExistingFilesAndReturnsEveryOneChosen)
{
    touch("a.cdf");
    touch("b.cdf");
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, "netCDF|*.cdf||");
    AfxSetModalHook([&](CWnd& modal) {
        auto& fd = dynamic_cast<CFileDialog&>(modal);
        EXPECT_EQ(titleOf(fd), CString("Open"));
        // One missing file refuses the whole choice, even though a.cdf exists, and the dialog
        // stays open for the next call.
        EXPECT_FALSE(fd.Choose({file("a.cdf"), file("missing.cdf")}));
        EXPECT_TRUE(fd.Choose({file("a.cdf"), file("b.cdf")}));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    std::vector<CString> chosen;
    // GetNextPathName moves pos on by itself and leaves it null after the last file, so the loop
    // has no step of its own.
    for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;) {
        chosen.push_back(dlg.GetNextPathName(pos));
    }
    EXPECT_EQ(chosen, (std::vector<CString>{file("a.cdf"), file("b.cdf")}));
}

TEST_F(FileDialogTest, CancellingChoosesNothing)
{
    CFileDialog dlg(TRUE);
    AfxSetModalHook([](CWnd& modal) { dynamic_cast<CFileDialog&>(modal).EndDialog(IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.GetPathName().IsEmpty());
    // A null start position means that a loop like the one in the test above would run zero times.
    EXPECT_EQ(dlg.GetStartPosition(), nullptr);
}

// A dialog owned by a child window (a view) is still a window of its own, as on Win32: top-level above
// the owner's top-level window with its own title, the owner disabled while it runs, the keyboard in the
// file-name field, and Return there chooses the typed name.
TEST_F(FileDialogTest, ADialogOwnedByAChildWindowIsAModalWindowOfItsOwnThatTakesTheTypedName)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr, 0));
    owner.ShowWindow(SW_SHOW);
    CWnd view;
    ASSERT_TRUE(view.Create(nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &owner, 1));
    CFileDialog dlg(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "Text files (*.txt)|*.txt||", &view);
    dlg.m_ofn.lpstrTitle = "Save Trail";
    dlg.m_ofn.lpstrInitialDir = CString(folder);
    AfxSetModalHook([&](CWnd& modal) {
        QWidget* window = modal.GetWidget();
        ASSERT_TRUE(window->isWindow()) << "not a part of the view";
        EXPECT_EQ(window->parentWidget(), nullptr);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Save Trail"));
        ASSERT_NE(window->windowHandle(), nullptr);
        // The dialog was given the view, yet its transient parent is the window of the view's
        // top-level owner.
        EXPECT_EQ(window->windowHandle()->transientParent(), owner.GetWidget()->windowHandle());
        EXPECT_FALSE(owner.IsWindowEnabled()) << "modal: the owner's top-level window is disabled";
        EXPECT_TRUE(window->isEnabled());
        EXPECT_TRUE(window->isVisible());

        // Lets pending events run first, so that the focus has settled before it is read.
        QCoreApplication::processEvents();
        auto* edit = qobject_cast<QLineEdit*>(window->focusWidget());
        ASSERT_NE(edit, nullptr) << "the keyboard is in the file-name field";
        EXPECT_EQ(edit->objectName(), QStringLiteral("fileNameEdit"));
        edit->setText(QStringLiteral("trail"));
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(edit, &key);
        }
        deliver();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), file("trail.txt"));
    EXPECT_TRUE(owner.IsWindowEnabled());
}
