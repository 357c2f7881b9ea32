// Archives of project P stored into targets: never back into P itself, and after a move only this
// program's own archive files are deleted.
#include "ProjectWindowSupport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <base/data/MsgBoard.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <dialogs/ModalFormViewFrame.h>
#include <dialogs/SelectProjects.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/clipboard/DropFiles.h>
#include <framework/ui/clipboard/GlobalMemory.h>
#include <framework/ui/clipboard/PrivateTempFolder.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CListCtrl.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/CustomFields.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/ArchiveFileName.h>
#include <project/tables/ArchivePaste.h>
#include <project/tables/ArchiveRender.h>
#include <project/tables/CopyFromMessageFormView.h>
#include <project/tables/CopyInProgress.h>
#include <project/tables/CopySelection.h>
#include <project/tables/CustomFieldMatchErrorTableView.h>
#include <project/tables/ProjectBaseTableView.h>
#include <project/tables/ProjectOleDataSource.h>
#include <project/tables/SelectMethodToBeCopied.h>
#include <resources/Resources.h>
#include <resources/copypaste_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/projecttree_ids.h>
#include <tests/support/TestEnvironment.h>

namespace projecttest {
namespace {

// Exercises copying objects as archive files between project databases, from bare ArchivePaste and
// ArchiveRender objects up to the copy and paste commands of a project window. SetUp gives P one
// sample set, 57, with injection 58, and the tests count sets in P and R to see what was stored.
// The paste() and render() helpers replace dialogs and project switching with callbacks that
// record into the fixture's fields. Window tests answer modal windows through a hook, which has to
// be installed before the command is sent and removed afterwards.
class ArchivePasteTest : public ProjectWindowTest
{
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it is checked here;
        // otherwise the rest would run without a logged-on project.
        if (IsSkipped())
            return;
        // u6 may copy (privilege 23) in P and R.
        AddUser("u6", "Copier", {3, 4, 23, 35, 39}, {"P", "R"});
        LogOn("u6", "P");
        m_private = kw::clipboard::PrivateTempFolder().toQString();
        // A second folder beside the private one. The same archive placed in either lets a test
        // show that the folder, not the content, decides whether a move deletes it.
        m_user = kwtest::scratchDir() + QStringLiteral("/user-folder");
        QDir().mkpath(m_private);
        QDir().mkpath(m_user);
        SqlCursor set(true, context->Connection());
        ASSERT_EQ(set.Execute("INSERT INTO SAMPLESET (ID, NAME) VALUES (57, 'S1')"), 0);
        SqlCursor injection(true, context->Connection());
        ASSERT_EQ(injection.Execute("INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (58, 57)"), 0);
        // Read after LogOn because it comes from the project connection. Archive names, paste()
        // and render() use the same node, so the origin taken from a file name can be matched with
        // the project being pasted into.
        m_node = CString(context->Connection()->GetServiceNode());
    }

    // The sample set's archive, written where this program writes them, named as the copy names it.
    ArchivePaste::File archiveOfSet(const QString& folder)
    {
        CopyItemInfo item;
        item.objectKind = 12;
        item.id = 57;
        item.name = "S1";
        item.project = "P";
        const CString path(folder + u'/' + ArchiveFileName::FileName(m_node, item).toQString());
        // Removes a file left under the same name, since the name depends only on the node and
        // this fixed item and so repeats between calls for one folder.
        QFile::remove(path.toQString());
        ArchiveCollection archive;
        EXPECT_EQ(archive.OpenForWrite(path), 0);
        archive.CollectAllChromsOfASampleSet(57, "P");
        EXPECT_EQ(archive.WriteCollectedObjects(), 0);
        EXPECT_EQ(archive.CloseWrite(), 0);
        // The origin is worked out from the path rather than from the archive's content, so the
        // file name built above has to follow the naming of real copies.
        return {path, ArchiveFileName::Origin(path, true)};
    }

    // A file of the person's own folder holding `content`.
    CString userFile(const char* name, const char* content) const
    {
        const QString path = m_user + u'/' + QLatin1String(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return CString(path);
    }

    // The callbacks capture the fixture, so the returned object must not outlive the test. The
    // name and custom field checks accept everything, which leaves target choice, file deletion
    // and warnings as what the tests observe.
    ArchivePaste paste(int mode = 1)
    {
        ArchivePaste paste;
        paste.serviceNode = m_node;
        paste.mode = mode;
        paste.enterTarget = [this](const CString& target) {
            // The connection to the previous target is dropped first; leaveTarget has by then made
            // P's connection current again, so the one closed here is no longer in use.
            m_target.reset();
            // A project that cannot be opened makes the callback return false before the current
            // connection is changed.
            if (SqlConnection::Open(location, target.toQString(), m_target) != 0)
                return false;
            // SetCurrent gets a raw pointer, so m_target has to keep the connection open for as
            // long as the target is being worked on.
            SqlConnection::SetCurrent(m_target.get());
            return true;
        };
        // Switches back to P's connection but leaves m_target open until the next target is
        // entered or the fixture ends.
        paste.leaveTarget = [this] { SqlConnection::SetCurrent(context->Connection()); };
        paste.chooseNames = [](ArchiveCollection&) { return true; };
        paste.checkCustomFields = [](ArchiveCollection&) { return true; };
        // Records the message id and answers true, which lets the run go on: the move test has a
        // good archive after a damaged one and expects it to be handled.
        paste.warn = [this](int id, const CString&, bool) {
            warnings.push_back(id);
            return true;
        };
        return paste;
    }

    // Reads the board through the shared connection and keeps the texts of the own-project message
    // in the order fetched. An empty result means that no paste was refused for this reason.
    std::vector<CString> ownProjectMessages()
    {
        std::vector<MsgBoard::Message> all;
        EXPECT_EQ(MsgBoard::Fetch(*context->Shared(), 0, all), 0);
        std::vector<CString> out;
        for (const MsgBoard::Message& m : all)
            if (m.stringId == unsigned(IDS_COPY_INTO_OWN_PROJECT))
                out.push_back(m.text);
        return out;
    }

    // A render of objects of P into the private folder; a project named "X" refuses.
    ArchiveRender render()
    {
        ArchiveRender render;
        render.serviceNode = m_node;
        render.enterProject = [this](const CString& project) {
            // Counts successful entries only, so a refusal of X leaves the count alone and entered
            // can be compared with left: with one object of P and one of X both should end at 1.
            entered += project == CString("X") ? 0 : 1;
            return project != CString("X");
        };
        render.leaveProject = [this] { ++left; };
        render.warn = [this](int id, const CString&) { warnings.push_back(id); };
        return render;
    }

    // Object kind 12 with copy kind 4 is a sample set as the tables hand it over. The id need not
    // exist in the database as long as the render is stopped before reaching it.
    static CopyItemInfo setItem(IDENT id, const char* project = "P")
    {
        CopyItemInfo item;
        item.objectKind = 12;
        item.copyKind = 4;
        item.id = id;
        item.name = "S";
        item.project = project;
        return item;
    }

    // Answers the copy-to-project question with R and every message box with OK (their texts go to
    // `boxes`); other windows go to `other`.
    void copyToR(ProjectBaseTableView& table, const std::function<void(CWnd&)>& other)
    {
        // The hook captures locals and `other` by reference, so it must be cleared before this
        // function returns. The command below is sent, not posted, so its modal windows come up
        // while the hook is in place.
        AfxSetModalHook([&](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                boxes.push_back(box->GetText());
                box->Answer(IDOK);
            } else if (auto* choice = dynamic_cast<SelectProjects*>(&modal)) {
                CListCtrl& list = choice->GetList();
                chooserOffered.clear();
                for (int row = 0; row < list.GetItemCount(); ++row) {
                    chooserOffered.push_back(list.GetItemText(row, 0));
                    // Sets the state of every row, not just R's, so that a row selected beforehand
                    // is cleared and R is the sole target.
                    list.SetItemState(row, chooserOffered.back() == CString("R") ? LVIS_SELECTED : 0,
                                      LVIS_SELECTED);
                }
                choice->OnOK();
            } else {
                other(modal);
            }
        });
        table.SendMessage(WM_COMMAND, ID_PROJECT_COPY_TO_PROJECT, 0);
        AfxSetModalHook({});
    }

    // P's window with its sample-set table shown and its first row selected; nullptr when there is none.
    ProjectBaseTableView* windowWithFirstSetSelected()
    {
        // The window is built here, so rows that a test wants to see in the table, and settings
        // read on entering a project, must be in the database before this call.
        CreateShell();
        BrowseProject();
        ProjectBaseTableView* sets = tableOf(12);
        if (sets == nullptr || !sets->Table().SelectRow(nullptr, 0))
            return nullptr;
        return sets;
    }

    // Finds the tab by its class number, brings it to the front and loads its filter, after which
    // its rows can be counted and selected. A missing table is reported as a failure and returned
    // as nullptr, so callers check before use.
    ProjectBaseTableView* tableOf(int dbClass)
    {
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        const int tab = document()->TabIndexOfDbClass(dbClass);
        auto* table = dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(tab));
        EXPECT_NE(table, nullptr);
        EXPECT_TRUE(tabs->SwitchToTab(tab, FALSE));
        Deliver();
        if (table != nullptr)
            EXPECT_EQ(table->LoadViewFilter(), 0);
        return table;
    }

    // An object of the same name in P and in R, stored by `store` with a text that tells them apart
    // ("from P", "of R"); the answer reads R's text back as `select` finds it.
    std::function<QByteArray()> sameNameInPAndR(const std::function<void(SqlConnection&, const char*)>& store,
                                                const char* select)
    {
        // P's copy goes through the window's own connection, while R gets a connection of its own
        // that stays open inside the returned function.
        store(*context->Connection(), "from P");
        // std::function needs a copyable callable, which a captured unique_ptr would prevent; the
        // shared_ptr around it keeps R's connection open until the last copy of the function is
        // gone. `select` is kept as a plain pointer, so callers pass a string literal.
        auto r = std::make_shared<std::unique_ptr<SqlConnection>>();
        EXPECT_EQ(SqlConnection::Open(location, QStringLiteral("R"), *r), 0);
        store(**r, "of R");
        return [r, select] {
            // A new cursor runs the query on every call, so the answer reflects what the latest
            // copy left in R and not the text stored at the start.
            SqlCursor cursor(false, r->get());
            EXPECT_EQ(cursor.Execute(select), 0);
            EXPECT_EQ(cursor.Fetch(), 0);
            return cursor.Value(0).toByteArray();
        };
    }

    // Report method R1 in P and R; R's current body.
    std::function<QByteArray()> methodR1InPAndR()
    {
        // The reading query asks for the current version, so a replacement stored as a further
        // version of R1 is found as well as one that overwrites the row.
        return sameNameInPAndR(
            [](SqlConnection& connection, const char* body) {
                quint32 id = 0;
                // The id is drawn from the connection being written to, so P's and R's methods are
                // numbered independently and are matched by name alone.
                ASSERT_EQ(connection.NextId(id), 0);
                SqlCursor cursor(false, &connection);
                ASSERT_EQ(
                    cursor.Execute("INSERT INTO METHOD (ID, NAME, TYPE, VERSION, ISCURRENT, CLASS, STORED, "
                                   "STOREDBY, BODY) VALUES (:id, 'R1', 3, 1, 1, 'ReportMethod', :stored, "
                                   "'u6', :body)",
                                   {{"id", qint64(id)},
                                    {"stored", QDateTime::currentDateTime()},
                                    {"body", QByteArray(body)}}),
                    0);
                // Committed because the row has to be visible to other connections: the copy opens
                // R for itself and would not see an uncommitted method.
                ASSERT_EQ(connection.Commit(), 0);
            },
            "SELECT BODY FROM METHOD WHERE NAME = 'R1' AND ISCURRENT = 1");
    }

    // How the person answers the question about a name R has, and what R holds afterwards.
    struct Answer
    {
        const char* what;
        UINT button; // 0: no question may show
        // The text expected in R after this answer, given everything the earlier answers in the
        // list have already changed.
        const char* inR;
    };
    // Copies the table's row `row` to R once per answer, answering the name question with its button.
    void copyRowToR(ProjectBaseTableView& table, int row, std::initializer_list<Answer> answers,
                    const std::function<QByteArray()>& inR)
    {
        // The answers run one after another against the same R, so their order matters. Keep first
        // leaves "of R" and Replace then gives "from P"; the other way round, Keep would find
        // "from P" already there and the expected text would be wrong.
        for (const Answer& each : answers) {
            SCOPED_TRACE(each.what);
            // The row is selected afresh for every answer, so a run does not depend on the
            // selection the previous copy left behind.
            ASSERT_TRUE(table.Table().SelectRow(nullptr, row));
            int asked = 0;
            copyToR(table, [&](CWnd& modal) {
                ASSERT_NE(dynamic_cast<SelectMethodToBeCopied*>(&modal), nullptr);
                ++asked;
                modal.SendMessage(WM_COMMAND, each.button, 0);
            });
            // Exactly one question is expected for a real button and none for button 0, so a
            // question shown twice fails as well as one that is missing.
            EXPECT_EQ(asked, each.button != 0 ? 1 : 0);
            EXPECT_EQ(inR(), QByteArray(each.inR));
        }
    }

    // R keeps an audit trail or not (it does unless told otherwise), as the project's record says when a
    // window enters it.
    void auditR(bool audited)
    {
        // An empty project name opens the shared connection, which holds the PROJECTINFO records,
        // instead of a project's own database.
        std::unique_ptr<SqlConnection> shared;
        ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        SqlCursor update(true, shared.get());
        ASSERT_EQ(update.Execute("UPDATE PROJECTINFO SET AUDITTRAIL = :on WHERE NAME = 'R'",
                                 {{"on", audited ? 1 : 0}}),
                  0);
    }

    // Successful enterProject calls of render(); together with left it shows that every project
    // entered was left again.
    int entered = 0;
    int left = 0;
    // Texts of the boxes answered by copyToR. They pile up over repeated calls in one test,
    // whereas chooserOffered is emptied whenever the chooser appears.
    std::vector<CString> boxes;
    std::vector<CString> chooserOffered; // what the last copy to project offered
    // The program's private temporary folder, where an archive counts as the program's own and is
    // deleted after a move.
    QString m_private;
    QString m_user;
    CString m_node;
    // Owns the connection that enterTarget made current, which outlives the callback and is
    // replaced when the next target is entered.
    std::unique_ptr<SqlConnection> m_target;
    std::vector<int> warnings;
};

// R takes the set and goes from 0 to 1, while P refuses it and stays at 1. The third run names
// both targets and shows that P's refusal does not end the run: R goes on to 2.
TEST_P(ArchivePasteTest, AnArchiveReachesEveryTargetButItsOwnProject)
{
    const ArchivePaste::File file = archiveOfSet(m_private);
    ArchivePaste intoR = paste();
    EXPECT_TRUE(intoR.Run({file}, {"R"})) << "a sample set was stored last";
    EXPECT_EQ(setsIn("R"), 1);

    ArchivePaste intoP = paste();
    EXPECT_FALSE(intoP.Run({file}, {"P"}));
    EXPECT_EQ(setsIn("P"), 1);
    // The message text joins the service node and project with a dollar sign, which is how it
    // names the origin of the refused archive.
    EXPECT_EQ(ownProjectMessages(), (std::vector<CString>{CString(m_node.toQString() + "$P")}));
    EXPECT_TRUE(warnings.empty()) << "only the message centre hears of it";

    ArchivePaste intoBoth = paste();
    EXPECT_TRUE(intoBoth.Run({file}, {"P", "R"}));
    EXPECT_EQ(setsIn("P"), 1);
    EXPECT_EQ(setsIn("R"), 2);
}

// The first and last files hold the same set under the same name and differ in folder alone, so
// the difference in what is deleted can come only from where they lie.
TEST_P(ArchivePasteTest, AMoveDeletesOnlyThisProgramsOwnArchives)
{
    const ArchivePaste::File own = archiveOfSet(m_private);
    const ArchivePaste::File users = archiveOfSet(m_user);
    const CString damagedPath = userFile("broken.MSS", "not an archive");

    ArchivePaste move = paste(ArchivePaste::kMove);
    // The damaged file has an empty origin and stands before the program's own archive, so the
    // deletion of the latter also shows that one bad file does not end the move.
    move.Run({users, {damagedPath, CString()}, own}, {"R"});
    EXPECT_TRUE(QFile::exists(users.path.toQString()));
    EXPECT_TRUE(QFile::exists(damagedPath.toQString())) << "a refused file of the person's stays";
    EXPECT_FALSE(QFile::exists(own.path.toQString()));
    EXPECT_EQ(warnings, (std::vector<int>{IDS_COPY_ARCHIVE_FAILED}));
}

// Whether archives are written is the second argument of Write. One render object hands out stable
// paths for the same objects, which lets a later request list files without producing them again.
TEST_P(ArchivePasteTest, ASecondRenderListsTheSamePathsWithoutWriting)
{
    ArchiveRender first = render();
    ArchiveRender::Files written;
    EXPECT_EQ(first.Write({setItem(57), setItem(57, "X")}, true, written), 1);
    ASSERT_EQ(written.paths.size(), 1u) << "the refused project's object is left out";
    EXPECT_EQ(entered, left) << "the window's project is entered again after every object";
    ASSERT_TRUE(QFile::exists(written.paths[0].toQString()));
    // With the file gone, the later check that it does not exist proves that listing wrote
    // nothing; a file left from the first call would hide that.
    QFile::remove(written.paths[0].toQString());

    ArchiveRender::Files listed;
    EXPECT_EQ(first.Write({setItem(57)}, false, listed), 1);
    EXPECT_EQ(listed.paths, written.paths);
    EXPECT_EQ(listed.projects, (std::vector<CString>{"P"}));
    EXPECT_FALSE(QFile::exists(listed.paths[0].toQString()));

    // Another copy of the same object names the same file, in a place of its own.
    ArchiveRender::Files other;
    // A new render object gets a different folder but the same file name. Two copies of one object
    // therefore do not overwrite or delete each other's archive, while the name still tells the
    // origin.
    EXPECT_EQ(render().Write({setItem(57)}, false, other), 1);
    ASSERT_EQ(other.paths.size(), 1u);
    EXPECT_NE(other.paths, written.paths);
    EXPECT_EQ(QFileInfo(other.paths[0].toQString()).fileName(),
              QFileInfo(written.paths[0].toQString()).fileName());
}

TEST_P(ArchivePasteTest, CancellingARenderDeletesTheArchivesWritten)
{
    ArchiveRender cancelling = render();
    int asked = 0;
    // Answers false the first time and true from the second, so set 57 is written and the cancel
    // takes effect before 58, which does not exist as a sample set, is reached.
    cancelling.cancelled = [&] { return ++asked > 1; };
    std::vector<CString> shown;
    cancelling.progress = [&](const CString& path) { shown.push_back(path); };
    ArchiveRender::Files files;
    // Write returns 1 here just as it does for one finished archive, so the empty path list is
    // what shows that nothing may be handed on.
    EXPECT_EQ(cancelling.Write({setItem(57), setItem(58)}, true, files), 1);
    EXPECT_TRUE(files.paths.empty());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(QFile::exists(shown[0].toQString()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(shown[0].toQString()).absolutePath())) << "nor its folder";
}

// Every file in the folder and the folders inside it.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files.append(it.next());
    return files;
}

// The paths a render of the data hands over, empty when it renders nothing.
std::vector<CString> renderedPaths(ProjectOleDataSource& source, CLIPFORMAT format)
{
    // Asks for data the way a receiving program would. The block is allocated by the source and
    // freed here, after the paths have been read out of it.
    FORMATETC asked;
    asked.cfFormat = format;
    HGLOBAL block = nullptr;
    if (!source.OnRenderGlobalData(&asked, &block))
        return {};
    std::vector<CString> paths = ReadDropFiles(block);
    GlobalFree(block);
    return paths;
}

// The data source is filled by hand so that the document's flags can be set one at a time. A
// render needs a live document, no transfer under way and a copy kind that has archives.
TEST_P(ArchivePasteTest, TheFirstRenderAfterACopyWritesTheArchivesAndLaterOnesListThem)
{
    CreateShell();
    BrowseProject();
    ASSERT_NE(document(), nullptr);
    ProjectOleDataSource source;
    source.document = document();
    source.copyKind = 4;
    source.items = {setItem(57)};
    source.render = render();

    // This flag makes the next render write its archives. The render resets it to 0, so later
    // requests, in either format, list the same paths without touching the disk.
    document()->renderArchives = 1;
    const std::vector<CString> first = renderedPaths(source, CF_HDROP);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_TRUE(QFile::exists(first[0].toQString()));
    EXPECT_EQ(document()->renderArchives, 0);
    // Removing the file lets the next request show that it only repeats the path.
    QFile::remove(first[0].toQString());

    EXPECT_EQ(renderedPaths(source, ProjectOleDataSource::CopyToProjectFormat()), first);
    EXPECT_FALSE(QFile::exists(first[0].toQString())) << "listed again, not written";

    document()->transferBusy = 1;
    EXPECT_TRUE(renderedPaths(source, CF_HDROP).empty()) << "nothing while a transfer runs";
    document()->transferBusy = 0;
    source.copyKind = 0;
    EXPECT_TRUE(renderedPaths(source, CF_HDROP).empty()) << "a table without archives renders nothing";
}

// The document is deleted while the source still refers to it, as when a window is closed after a
// copy. The render has to notice this before entering a project, which the zero count of entries
// confirms.
TEST_P(ArchivePasteTest, DataCopiedFromAWindowThatClosedRendersNothing)
{
    ProjectOleDataSource source;
    source.copyKind = 4;
    source.items = {setItem(57)};
    source.render = render();
    auto* gone = new ProjectDoc;
    source.document = gone;
    delete gone;
    EXPECT_TRUE(renderedPaths(source, CF_HDROP).empty());
    EXPECT_EQ(entered, 0) << "no project is entered for it";
}

TEST_P(ArchivePasteTest, CancelInTheProgressDialogDeletesTheArchivesWritten)
{
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = tableOf(12);
    ASSERT_NE(sets, nullptr);
    ProjectOleDataSource source;
    source.document = document();
    source.copyKind = 4;
    // Two objects are needed: the first is being written when the cancel comes, and the second
    // shows whether the render really stops.
    source.items = {setItem(57), setItem(58)};
    source.render = render();
    CopyInProgress progress(sets);
    ASSERT_TRUE(progress.CreateHidden());
    std::vector<CString> shown;
    source.render.progress = [&](const CString& path) {
        // An empty path marks the end of the render. It has to arrive after a cancel too, as the
        // dialog is hidden nowhere else in this test and is expected to be invisible at the end.
        if (path.IsEmpty()) {
            progress.ShowWindow(SW_HIDE);
            return;
        }
        progress.ShowFile(path);
        CString text;
        // Reads the path back from the dialog rather than using the argument, so the test also
        // covers what the person sees. The later file check needs the full path to be shown.
        progress.GetDlgItemText(IDC_COPY_PROGRESS_FILE, text);
        shown.push_back(text);
        EXPECT_TRUE(progress.IsWindowVisible());
        // The person presses Cancel while the first archive is written.
        progress.SendMessage(WM_COMMAND, IDC_COPY_PROGRESS_CANCEL, 0);
    };

    document()->renderArchives = 1;
    EXPECT_TRUE(renderedPaths(source, CF_HDROP).empty()) << "a cancelled render lists nothing";
    EXPECT_EQ(document()->transferCancelled, 1) << "the table marks the transfer cancelled";
    ASSERT_EQ(shown.size(), 1u) << "nothing is written after the cancel";
    EXPECT_FALSE(QFile::exists(shown[0].toQString())) << "the archive written is deleted";
    EXPECT_FALSE(progress.IsWindowVisible());
}

// Goes the whole way from the table through the clipboard and back. The paste returns 1 although
// nothing is stored, so the refusal shows only in the unchanged count and the message on the
// board.
TEST_P(ArchivePasteTest, ASampleSetCopiedAndPastedIntoItsOwnProjectIsToldAndNotStored)
{
    ProjectBaseTableView* sets = windowWithFirstSetSelected();
    ASSERT_NE(sets, nullptr);
    const qint64 before = setsIn("P");

    ASSERT_EQ(sets->CopyState(), 1);
    sets->CopySelectionToClipboard();
    COleDataObject clipboard;
    ASSERT_TRUE(clipboard.AttachClipboard());
    EXPECT_TRUE(clipboard.IsDataAvailable(CF_HDROP));
    EXPECT_TRUE(clipboard.IsDataAvailable(RegisterClipboardFormat("Clipboard ID List")));
    // The second argument is the paste mode, 1 for a copy, the same value paste() uses by default.
    EXPECT_EQ(sets->PasteFromDataObject(&clipboard, 1), 1);

    EXPECT_EQ(setsIn("P"), before);
    EXPECT_EQ(ownProjectMessages().size(), 1u);
    EXPECT_EQ(document()->transferBusy, 0);
}

TEST_P(ArchivePasteTest, CopyToProjectStoresIntoTheChosenProjectAndLeavesNoArchive)
{
    ProjectBaseTableView* sets = windowWithFirstSetSelected();
    ASSERT_NE(sets, nullptr);
    const qint64 before = setsIn("R");
    ASSERT_EQ(sets->CopyToProjectCommandState(), 1);
    // The private folder may already hold archives from other copies, so the test compares with
    // this list instead of expecting an empty folder.
    const QStringList archivesBefore = filesUnder(m_private);
    copyToR(*sets, [](CWnd&) { ADD_FAILURE() << "nothing else is asked"; });

    // P is offered although the set comes from it: the list follows the copy privilege, and
    // keeping an archive out of its own project is left to the paste.
    EXPECT_EQ(chooserOffered, (std::vector<CString>{"P", "R"})) << "the projects u6 may copy into";
    EXPECT_EQ(setsIn("R"), before + 1);
    EXPECT_EQ(boxes, (std::vector<CString>{Resources::string(IDS_COPY_SAMPLE_SETS_STORED)}));
    for (const QString& left : filesUnder(m_private))
        EXPECT_TRUE(archivesBefore.contains(left))
            << "the archive written for the copy is gone: " << left.toStdString();
    EXPECT_EQ(ProjectContext::Current(), context.get()) << "the window works in P again";
    EXPECT_EQ(document()->transferBusy, 0);
}

// A file list from a folder of the person's: a file that is not an archive is asked about once; OK goes on
// with the archives after it, Cancel stops there.
TEST_P(ArchivePasteTest, AFileThatIsNotAnArchiveIsAskedAboutOnceAndOkGoesOn)
{
    // The text file stands before the archive in the list, so what happens to the archive shows
    // whether the run went on after the question.
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = tableOf(12);
    ASSERT_NE(sets, nullptr);
    const ArchivePaste::File archive = archiveOfSet(m_user);
    const CString text = userFile("notes.txt", "notes");
    for (const UINT answer : {UINT(IDOK), UINT(IDCANCEL)}) {
        SCOPED_TRACE(answer);
        const qint64 before = setsIn("P");
        // Hides the fixture's member of the same name and starts empty for each answer, so the
        // count of questions below covers one paste.
        std::vector<CString> boxes;
        AfxSetModalHook([&](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                boxes.push_back(box->GetText());
                // The low four bits of a message box type hold its button set, the higher ones
                // icon and default button: 0x31 & 0xF gives 1, which is MB_OKCANCEL. Boxes with
                // other buttons, such as the closing message, simply get OK.
                box->Answer((box->GetType() & 0xF) == MB_OKCANCEL ? answer : IDOK);
            }
        });
        auto* source = new COleDataSource;
        // Puts a bare file list on the clipboard, without the program's own formats, as a file
        // manager would.
        source->CacheGlobalData(CF_HDROP, BuildDropFiles({text, archive.path}));
        source->SetClipboard();
        COleDataObject clipboard;
        ASSERT_TRUE(clipboard.AttachClipboard());
        EXPECT_EQ(sets->PasteFromDataObject(&clipboard, 1), 1);
        AfxSetModalHook({});
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes[0], Resources::format(IDS_COPY_NOT_AN_ARCHIVE, text));
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), boxes[0]), 1);
        // The archived set comes from P, yet OK is expected to add it there: a plain file from the
        // person's folder is not held back like a copy made by the program. With Cancel the count
        // stays as it was.
        EXPECT_EQ(setsIn("P"), answer == IDOK ? before + 1 : before);
        EXPECT_TRUE(QFile::exists(archive.path.toQString())) << "a copy leaves the person's file in place";
    }
}

// Peaks are copied as their results and fractions as their injections, each object once; a fraction whose
// injection is gone is left out.
TEST_P(ArchivePasteTest, PeaksGoAsTheirResultsAndFractionsAsTheirInjectionsEachOnce)
{
    // Builds one result, 60, with two peaks, and three fractions: F1 and F2 belong to injection
    // 58, F3 to injection 99, which has no record. The chromatogram links the result to the
    // injection and sample set.
    for (const char* sql : {"INSERT INTO CHROMATOGRAM (ID, INJ_ID, SAMPLESET_ID, CHANNEL, DATATYPE) VALUES "
                            "(59, 58, 57, 'Ch', 1)",
                            "INSERT INTO RESULT (ID, CHROM_ID, INJ_ID, SAMPLESET_ID, RESULT_TYPE, PROCESSED) "
                            "VALUES (60, 59, 58, 57, 1, CURRENT_TIMESTAMP)",
                            "INSERT INTO PEAK (RES_ID, PEAK_NO, RT, START_TIME, END_TIME, AREA, HEIGHT) "
                            "VALUES (60, 1, 1, 0, 2, 10, 5)",
                            "INSERT INTO PEAK (RES_ID, PEAK_NO, RT, START_TIME, END_TIME, AREA, HEIGHT) "
                            "VALUES (60, 2, 3, 2, 4, 10, 5)",
                            "INSERT INTO FRACTION (ID, INJ_ID, NAME) VALUES (61, 58, 'F1')",
                            "INSERT INTO FRACTION (ID, INJ_ID, NAME) VALUES (62, 58, 'F2')",
                            "INSERT INTO FRACTION (ID, INJ_ID, NAME) VALUES (63, 99, 'F3')"}) {
        SqlCursor insert(true, context->Connection());
        ASSERT_EQ(insert.Execute(sql), 0) << sql;
    }
    CreateShell();
    BrowseProject();
    const struct
    {
        int viewType;
        int rows;
        int kind;
        int objectKind;
        IDENT id;
    } cases[] = {{20, 2, 4, 5, 60}, {75, 3, 20, 11, 58}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.viewType);
        document()->ShowViewAs(nullptr, each.viewType);
        Deliver();
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        auto* view = dynamic_cast<ProjectBaseTableView*>(
            tabs->GetTabView(document()->TabIndexOfDbClass(each.viewType)));
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->Table().NumRows(), each.rows);
        view->Table().SelectAllRows();
        CopySelection selection;
        ASSERT_TRUE(view->CollectClipboardIds(selection));
        // A single entry with one id shows that duplicates are merged while the ids are collected.
        // Entries group ids by kind, and Items hold the objects to be archived, so both are
        // checked.
        ASSERT_EQ(selection.Entries().size(), 1u);
        EXPECT_EQ(selection.Entries()[0].kind, each.kind);
        EXPECT_EQ(selection.Entries()[0].ids, Ids{each.id});
        ASSERT_EQ(selection.Items().size(), 1u);
        EXPECT_EQ(selection.Items()[0].objectKind, each.objectKind);
        EXPECT_EQ(selection.Items()[0].id, each.id);
        EXPECT_EQ(ProjectContext::Current(), context.get()) << "the window works in P again";
    }
}

// A clipboard copy, then a copy to project of the same sample set: the copy to project stores and deletes
// its own archive, and the clipboard's archive is still there to be pasted.
TEST_P(ArchivePasteTest, ACopyToProjectLeavesTheClipboardsArchiveOfTheSameObjectToPaste)
{
    ProjectBaseTableView* sets = windowWithFirstSetSelected();
    ASSERT_NE(sets, nullptr);
    const qint64 before = setsIn("R");

    sets->CopySelectionToClipboard();
    COleDataObject clipboard;
    ASSERT_TRUE(clipboard.AttachClipboard());
    // Requesting the file list makes the source render, which is what puts the archive on disk;
    // before this there is no path to compare with.
    HGLOBAL block = clipboard.GetGlobalData(CF_HDROP);
    ASSERT_NE(block, nullptr);
    const std::vector<CString> onClipboard = ReadDropFiles(block);
    GlobalFree(block);
    ASSERT_EQ(onClipboard.size(), 1u);
    ASSERT_TRUE(QFile::exists(onClipboard[0].toQString()));

    // Answers like copyToR but records nothing, since this test looks at the archive file and not
    // at the texts.
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            box->Answer(IDOK);
        } else if (auto* choice = dynamic_cast<SelectProjects*>(&modal)) {
            CListCtrl& list = choice->GetList();
            for (int row = 0; row < list.GetItemCount(); ++row)
                list.SetItemState(row, list.GetItemText(row, 0) == CString("R") ? LVIS_SELECTED : 0,
                                  LVIS_SELECTED);
            choice->OnOK();
        }
    });
    sets->SendMessage(WM_COMMAND, ID_PROJECT_COPY_TO_PROJECT, 0);
    AfxSetModalHook({});
    ASSERT_EQ(setsIn("R"), before + 1);

    ASSERT_TRUE(QFile::exists(onClipboard[0].toQString())) << "the clipboard still hands this file out";
    // Pastes the clipboard's file directly, without the window, after the copy to project has
    // cleaned up. R goes from before + 1 to before + 2, so the archive is still complete and not
    // merely present.
    ArchivePaste again = paste();
    EXPECT_TRUE(again.Run({{onClipboard[0], ArchiveFileName::Origin(onClipboard[0], true)}}, {"R"}));
    EXPECT_TRUE(warnings.empty()) << "no 21646";
    EXPECT_EQ(setsIn("R"), before + 2);
}

// R's custom fields of sample sets differ from P's: before the sets are stored the person sees how. Cancel
// stops the paste; OK goes on and asks again for the next set, unless the person asked not to be asked
// again for this project.
TEST_P(ArchivePasteTest, DifferingCustomFieldsAreListedAndThePersonDecidesWhetherThePasteGoesOn)
{
    // P has Lot with length 20; R has Lot with length 10 and also Grade. That gives one field too
    // small for the copy's values and one that the copy does not have.
    FieldDef added;
    ASSERT_EQ(CustomFields::Add(*context->Connection(), QString(), CustomFields::KindSampleSet, "Lot",
                                FieldTypeCString, 20, 0, added),
              0);
    ASSERT_EQ(context->Connection()->Commit(), 0);
    {
        std::unique_ptr<SqlConnection> r;
        ASSERT_EQ(SqlConnection::Open(location, QStringLiteral("R"), r), 0);
        ASSERT_EQ(CustomFields::Add(*r, QString(), CustomFields::KindSampleSet, "Lot", FieldTypeCString, 10,
                                    0, added),
                  0);
        ASSERT_EQ(CustomFields::Add(*r, QString(), CustomFields::KindSampleSet, "Grade", FieldTypeCString, 5,
                                    0, added),
                  0);
        ASSERT_EQ(r->Commit(), 0);
    }
    // A second set is needed to tell "asked for every set" from "asked once". It is stored before
    // the window opens so that the table shows two rows.
    SqlCursor second(true, context->Connection());
    ASSERT_EQ(second.Execute("INSERT INTO SAMPLESET (ID, NAME) VALUES (59, 'S2')"), 0);
    SqlCursor injection(true, context->Connection());
    ASSERT_EQ(injection.Execute("INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (60, 59)"), 0);
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = tableOf(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->Table().NumRows(), 2);

    using Row = std::vector<CString>;
    // Each row holds the archived name, the project's name and the problem. Grade has an empty
    // first cell because it exists only in R.
    const std::vector<Row> expectedRows = {
        {"Lot", "Lot", Resources::string(IDS_COPY_FIELD_TOO_SMALL)},
        {"", "Grade", Resources::string(IDS_COPY_FIELD_MISSING_IN_COPY)},
    };
    // With two sets selected, Cancel at the first question stores 0. OK is asked 2 times and
    // stores 2, and OK with the box ticked is asked once and still stores 2.
    const struct
    {
        const char* what;
        int answer;
        bool notAgain;
        int asked;
        qint64 stored;
    } cases[] = {
        {"Cancel stops the paste", IDCANCEL, false, 1, 0},
        {"OK asks again for the next set", IDOK, false, 2, 2},
        {"OK, not again for this project", IDOK, true, 1, 2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        sets->Table().SelectAllRows();
        // Taken anew for every case, because the sets stored by an earlier case remain in R.
        const qint64 before = setsIn("R");
        int asked = 0;
        std::vector<Row> shown;
        copyToR(*sets, [&](CWnd& modal) {
            auto* frame = dynamic_cast<ModalFormViewFrame*>(&modal);
            ASSERT_NE(frame, nullptr);
            auto* form = dynamic_cast<CopyFromMessageFormView*>(frame->GetActiveView());
            ASSERT_NE(form, nullptr);
            ++asked;
            EXPECT_TRUE(frame->IsWindowVisible());
            TableInteractor& list = form->GetTable()->Table();
            // Cleared at each question, so the comparison after the copy looks at the last list
            // shown and not at several joined together.
            shown.clear();
            for (int row = 0; row < list.NumRows(); ++row)
                shown.push_back({list.GetCellText(row, int(IDS_COPY_FIELD_ARCHIVED_NAME)),
                                 list.GetCellText(row, int(IDS_COPY_FIELD_PROJECT_NAME)),
                                 list.GetCellText(row, int(IDS_COPY_FIELD_PROBLEM))});
            // The tick has to be set before the button is sent, as the answer is taken and the
            // dialog ends with that command.
            form->CheckDlgButton(IDC_COPY_FIELDS_ACCEPT, each.notAgain ? 1 : 0);
            form->SendMessage(WM_COMMAND, UINT(each.answer), 0);
        });
        EXPECT_EQ(asked, each.asked);
        EXPECT_EQ(shown, expectedRows);
        EXPECT_EQ(setsIn("R") - before, each.stored);
        EXPECT_EQ(document()->transferBusy, 0);
    }
}

// A method of the copy whose name R already has: the person is asked, and keeping R's method leaves it as
// it was while replacing it makes the copy R's method of that name.
TEST_P(ArchivePasteTest, AMethodNameTheTargetHasIsAskedAboutAndTheAnswerDecidesWhichStays)
{
    // Must come before the window is created and R entered, because the audit setting is read on
    // entry. With auditing on, the copy's method would be taken without a question.
    auditR(false);
    const auto bodyInR = methodR1InPAndR();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* methods = tableOf(3);
    ASSERT_NE(methods, nullptr);
    ASSERT_EQ(methods->Table().NumRows(), 1);
    ASSERT_TRUE(methods->Table().SelectRow(nullptr, 0));
    ASSERT_EQ(methods->CopyToProjectCommandState(), 1);
    copyRowToR(*methods, 0,
               {{"Keep", IDC_SELECT_METHOD_KEEP, "of R"}, {"Replace", IDC_SELECT_METHOD_REPLACE, "from P"}},
               bodyInR);
}

// An audited project takes copies deep: the copy's methods come with it as they are, nobody asked.
TEST_P(ArchivePasteTest, AnAuditedTargetTakesTheCopysMethodsUnasked)
{
    // R keeps its default audit trail here. Button 0 makes the helper expect no question, and
    // "from P" shows that the copy's method became R's current one.
    const auto bodyInR = methodR1InPAndR();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* methods = tableOf(3);
    ASSERT_NE(methods, nullptr);
    copyRowToR(*methods, 0, {{"deep copy", 0, "from P"}}, bodyInR);
}

// The same question for a view filter whose name and table R already has; audited or not, as view filters
// are never taken unasked.
TEST_P(ArchivePasteTest, AViewFilterNameTheTargetHasIsAskedAboutAndTheAnswerDecidesWhichStays)
{
    const auto definitionInR = sameNameInPAndR(
        [](SqlConnection& connection, const char* definition) {
            SqlCursor cursor(false, &connection);
            ASSERT_EQ(
                cursor.Execute("INSERT INTO VIEWFILTER (TYPE, NAME, OWNER, DEFINITION) VALUES (12, 'Same', "
                               "'u6', :definition)",
                               {{"definition", QByteArray(definition)}}),
                0);
            // Committed so that the connection the copy opens to R finds the existing filter and
            // has a reason to ask.
            ASSERT_EQ(connection.Commit(), 0);
        },
        "SELECT DEFINITION FROM VIEWFILTER WHERE TYPE = 12 AND NAME = 'Same'");
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* filters = tableOf(19);
    ASSERT_NE(filters, nullptr);
    constexpr int kFilterName = 30312;
    int same = -1;
    // Looks the row up by name because the table may list other filters too; a fixed row number
    // could copy the wrong one. If nothing matches, same stays at -1 and the check below stops the
    // test.
    for (int row = 0; row < filters->Table().NumRows(); ++row)
        if (filters->Table().GetCellText(row, kFilterName) == CString("Same"))
            same = row;
    ASSERT_GE(same, 0);
    copyRowToR(*filters, same,
               {{"Keep", IDC_SELECT_METHOD_KEEP, "of R"}, {"Replace", IDC_SELECT_METHOD_REPLACE, "from P"}},
               definitionInR);
}

TEST_P(ArchivePasteTest, ATargetThatIsClosedOrNotTheUsersIsRefusedAndTold)
{
    std::unique_ptr<SqlConnection> shared;
    ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
    // Who may copy into what.
    std::vector<CString> mayCopy;
    ASSERT_EQ(ProjectBase::FindProjectsOfPriv("u6", 23, mayCopy), 0);
    EXPECT_EQ(mayCopy, (std::vector<CString>{"P", "R"}));
    // The vector still holds P and R from the call before, so finding it empty also shows that the
    // function replaces its content instead of adding to it.
    ASSERT_EQ(ProjectBase::FindProjectsOfPriv("u1", 23, mayCopy), 0);
    EXPECT_TRUE(mayCopy.empty()) << "an analyst may not copy";
    struct Case
    {
        const char* project;
        bool checkLock;
        int refused;
    };
    ASSERT_EQ(ProjectBase::SetLocked(*shared, "R", true), 0);
    // The result is 0 for access and 1 for a refusal. Q is refused even without the lock check, as
    // u6 was added to P and R only. R is refused with the check and allowed without it, so the
    // lock alone makes the difference.
    for (const Case& c : {Case{"P", true, 0}, Case{"Q", false, 1}, Case{"R", true, 1}, Case{"R", false, 0}}) {
        SCOPED_TRACE(c.project);
        EXPECT_EQ(ProjectBase::HaveIAccess("u6", c.project, c.checkLock), c.refused);
    }

    // R is closed now: the copy into it is refused with 20009 in a box and on the message centre.
    ProjectBaseTableView* sets = windowWithFirstSetSelected();
    ASSERT_NE(sets, nullptr);
    const qint64 before = setsIn("R");
    copyToR(*sets, [](CWnd&) {});
    EXPECT_EQ(setsIn("R"), before);
    EXPECT_EQ(boxes, (std::vector<CString>{Resources::format(IDS_COPY_TARGET_CLOSED, CString("R"))}));
    std::vector<MsgBoard::Message> board;
    ASSERT_EQ(MsgBoard::Fetch(*context->Shared(), 0, board), 0);
    // Searches the board for the message instead of comparing the whole list, since other messages
    // may be there as well.
    EXPECT_TRUE(std::any_of(board.begin(), board.end(), [](const MsgBoard::Message& m) {
        return m.stringId == unsigned(IDS_COPY_TARGET_CLOSED);
    }));
    // After the refusal the window has to be back in P, or its next command would work on the
    // wrong project.
    EXPECT_EQ(ProjectContext::Current(), context.get());
}

// Runs every test once per database backend, so SQL added to the fixture or to a test must be
// understood by both SQLite and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Backends, ArchivePasteTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
