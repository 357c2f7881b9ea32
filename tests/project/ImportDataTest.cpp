// The import of interchange files into a project as the import command runs it: each kind of file goes
// to its own importer only, the new injections are audited and open as a new sample set, and what
// cannot be imported is said.
#include "ProjectWindowSupport.h"

#include <QDir>
#include <QFile>
#include <base/data/MsgBoard.h>
#include <base/data/SqlCursor.h>
#include <base/ui/SignOffDlg.h>
#include <dialogs/CSampleTableView.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CFileDialog.h>
#include <framework/ui/windows/ModalHook.h>
#include <interchange/AiaChromFile.h>
#include <interchange/AiaMsFile.h>
#include <model/data/Method.h>
#include <model/data/Result.h>
#include <project/DataImporters.h>
#include <project/ImportData.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/ProjectBaseTableView.h>
#include <resources/Resources.h>
#include <resources/baseui_ids.h>
#include <resources/import_ids.h>
#include <tests/support/SignatureChecks.h>
#include <tests/support/TestEnvironment.h>

namespace projecttest {
namespace {

class ImportDataTest : public ProjectWindowTest
{
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        if (IsSkipped())
            return;
        folder = kwtest::newScratchFolder("ImportDataTest");
        LogOn("u1", "P");
        // The project asks a signature for what comes into it; the person gives it.
        AfxSetModalHook([this](CWnd& modal) {
            if (dynamic_cast<SignOffDlg*>(&modal) != nullptr) {
                ++signatures;
                modal.SetDlgItemText(IDC_SIGNOFF_COMMENT, "Imported from the instrument PC");
                modal.SetDlgItemText(IDC_SIGNOFF_PASSWORD, kUserPassword);
                modal.SendMessage(WM_COMMAND, IDOK, 0);
                return;
            }
            auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
            ASSERT_NE(box, nullptr);
            boxes.push_back({box->GetText(), box->GetCaption()});
            box->Answer(IDOK);
        });
    }

    CString path(const char* name) const { return CString(folder + "/" + name); }
    void writeText(const char* name, const QByteArray& text) const
    {
        QFile file(path(name).toQString());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    void writeChromatogram(const char* name) const
    {
        AiaChromatogram c;
        c.sampleName = name;
        c.intervalMinutes = 0.01;
        c.values = {1.0, 2.0, 3.0, 2.0};
        ASSERT_EQ(AiaChromFile::Write(path(name).GetString(), c), 0);
    }
    void writeMassSpectra(const char* name) const
    {
        AiaMsData d;
        d.scanMinutes = {2.0, 2.5};
        d.scanIndex = {0, 1};
        d.pointCount = {1, 1};
        d.masses = {50.0, 52.0};
        d.intensities = {10.0, 7.0};
        ASSERT_EQ(AiaMsFile::Write(path(name).GetString(), d), 0);
    }

    // Runs the import as the command does after the file dialog; the sample-table openings are kept.
    void import(const std::vector<CString>& paths)
    {
        ImportData dialog(IDS_IMPORT_TITLE, "", [this](const Ids& ids, int mode, int kind) {
            opened.push_back({ids, mode, kind});
        });
        CString extension = GetExtPortionOnlyOfFile(paths.front());
        dialog.ImportFiles(paths, extension);
    }

    static qint64 count(const char* sql)
    {
        SqlCursor cursor;
        EXPECT_EQ(cursor.Execute(QString::fromLatin1(sql)), 0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.Int(0);
    }
    // The audit records of an action, by the id they name.
    static std::vector<CString> audited(int action)
    {
        SqlCursor cursor;
        EXPECT_EQ(
            cursor.Execute("SELECT TEXT1 FROM AUDITTRAIL WHERE ACTION = :a ORDER BY ID", {{"a", action}}), 0);
        std::vector<CString> ids;
        while (cursor.Fetch() == 0)
            ids.push_back(CString(cursor.Text(0)));
        return ids;
    }
    std::vector<unsigned> boardIds()
    {
        std::vector<MsgBoard::Message> messages;
        EXPECT_EQ(MsgBoard::Fetch(*context->Shared(), 0, messages), 0);
        std::vector<unsigned> ids;
        for (const MsgBoard::Message& m : messages)
            ids.push_back(m.stringId);
        return ids;
    }

    struct Opened
    {
        Ids ids;
        int mode;
        int kind;
    };
    QString folder;
    int signatures = 0;
    std::vector<std::pair<CString, CString>> boxes; // text, caption
    std::vector<Opened> opened;
};

TEST_P(ImportDataTest, TwoAsciiFilesOneMalformedImportTheGoodOneAuditedAndOpenItAsANewSampleSet)
{
    writeText("good.txt", "Time (min)\tSignal\n0\t1\n0.5\t2\n1\t3\n");
    writeText("bad.txt", "0\t1\n0.5\t2\nbroken\n");
    std::vector<CString> before;
    ASSERT_EQ(Method::Names(Method::kInstrumentMethod, before), 0);
    ASSERT_TRUE(before.empty());

    import({path("good.txt"), path("bad.txt")});

    EXPECT_EQ(signatures, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, Resources::string(IDS_IMPORT_SOME_REFUSED));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].mode, ImportData::kModeImportedInjections);
    EXPECT_EQ(opened[0].kind, 11);
    ASSERT_EQ(opened[0].ids.size(), 1u);
    EXPECT_EQ(audited(kAuditInjectionImported),
              (std::vector<CString>{CString(QString::number(opened[0].ids[0]))}));
    std::vector<CString> methods;
    ASSERT_EQ(Method::Names(Method::kInstrumentMethod, methods), 0);
    EXPECT_EQ(methods, (std::vector<CString>{Resources::string(IDS_IMPORT_INSTRUMENT_METHOD)}));

    // A second import finds the instrument method and makes no other.
    writeText("again.txt", "0\t1\n0.5\t2\n");
    import({path("again.txt")});
    ASSERT_EQ(Method::Names(Method::kInstrumentMethod, methods), 0);
    EXPECT_EQ(methods.size(), 1u);
    EXPECT_EQ(opened.size(), 2u);
}

// The import command of a project table: the file chosen, the signature given, the new injection opens
// as a new sample set in the sample-table window.
TEST_P(ImportDataTest, TheCommandOpensTheImportedInjectionInTheSampleTable)
{
    writeText("peak.txt", "0\t1\n0.5\t4\n1\t9\n");
    CreateShell();
    BrowseProject();
    auto* sets = dynamic_cast<ProjectBaseTableView*>(
        objectView()->GetTabWnd()->GetTabView(document()->TabIndexOfDbClass(12)));
    ASSERT_NE(sets, nullptr);
    AfxSetModalHook([this](CWnd& modal) {
        if (auto* files = dynamic_cast<CFileDialog*>(&modal)) {
            EXPECT_TRUE(files->Choose(path("peak.txt").GetString()));
            return;
        }
        auto* signature = dynamic_cast<SignOffDlg*>(&modal);
        ASSERT_NE(signature, nullptr);
        modal.SetDlgItemText(IDC_SIGNOFF_COMMENT, "Imported from the instrument PC");
        modal.SetDlgItemText(IDC_SIGNOFF_PASSWORD, kUserPassword);
        modal.SendMessage(WM_COMMAND, IDOK, 0);
    });
    sets->OnImportData();
    AfxSetModalHook({});

    const std::vector<CString> injections = audited(kAuditInjectionImported);
    ASSERT_EQ(injections.size(), 1u);
    auto* table = dynamic_cast<CSampleTableView*>(document()->sampleTableView);
    ASSERT_NE(table, nullptr) << "the sample-table window opens";
    EXPECT_EQ(table->GetMode(), ImportData::kModeImportedInjections);
    EXPECT_EQ(table->GetOpenedIds(), (Ids{IDENT(injections[0].toQString().toUInt())}));
    EXPECT_TRUE(table->GetParentFrame()->IsWindowVisible());
    // The injection shows as the line that ran it: an unknown from vial 1, as long as its last point.
    ASSERT_EQ(table->NumLines(), 1);
    EXPECT_FALSE(table->IsModified());
    const SampleSetLine& line = table->GetMethod().lines[0];
    EXPECT_EQ(line.function, SampleSetLine::kInjectSamples);
    EXPECT_EQ(line.platePosition, CString("1"));
    EXPECT_EQ(line.sampleName, CString("peak"));
    EXPECT_DOUBLE_EQ(line.runTime, 1.0);
    ASSERT_GE(table->Table().NumRows(), 1);
    EXPECT_EQ(table->Table().GetCellText(0, 28768), CString("1"));
}

TEST_P(ImportDataTest, OnlyTheChromatogramsOfAMixedNetCdfSelectionAreImported)
{
    writeChromatogram("a.cdf");
    writeMassSpectra("ms.cdf");
    writeChromatogram("b.cdf");
    import({path("a.cdf"), path("ms.cdf"), path("b.cdf")});
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].ids.size(), 2u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM INJECTION"), 2);
    EXPECT_EQ(audited(kAuditInjectionImported).size(), 2u);
    // The one signature given is stored for each injection brought, naming it.
    EXPECT_EQ(signatures, 1);
    for (const IDENT injection : opened[0].ids)
        EXPECT_EQ(signaturetest::SignaturesNaming(injection), 1);
    EXPECT_EQ(signaturetest::SignaturesNaming(0, -1), 2);
}

// A file that brings its peak table brings a result: the import is audited through the result, a
// file without one through its injection.
TEST_P(ImportDataTest, AnImportedResultIsAuditedInsteadOfItsInjection)
{
    AiaChromatogram c;
    c.sampleName = "with peaks";
    c.intervalMinutes = 0.01;
    c.values = {1.0, 2.0, 3.0, 2.0};
    c.peaks = {{"A", 0.02, 0.01, 0.03, 0.05, 2.0}};
    ASSERT_EQ(AiaChromFile::Write(path("peaks.cdf").GetString(), c), 0);
    writeChromatogram("plain.cdf");
    import({path("peaks.cdf"), path("plain.cdf")});

    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(opened[0].ids.size(), 2u);
    Ids results;
    ASSERT_EQ(Result::GetInjectionOfResults(opened[0].ids[0], results), 0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(audited(kAuditResultImported), (std::vector<CString>{CString(QString::number(results[0]))}));
    EXPECT_EQ(audited(kAuditInjectionImported),
              (std::vector<CString>{CString(QString::number(opened[0].ids[1]))}));
    EXPECT_TRUE(audited(kAuditResultSetImported).empty());
    // What is audited is what the signature names.
    EXPECT_EQ(signaturetest::SignaturesNaming(results[0]), 1);
    EXPECT_EQ(signaturetest::SignaturesNaming(opened[0].ids[1]), 1);
}

TEST_P(ImportDataTest, MassSpectraWithoutTheProjectsMsOptionAreNamedOnTheMessageCentre)
{
    writeMassSpectra("ms.cdf");
    import({path("ms.cdf")});
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM INJECTION"), 0);
    const std::vector<unsigned> board = boardIds();
    EXPECT_NE(std::find(board.begin(), board.end(), unsigned(IDS_IMPORT_MS_NO_OPTION)), board.end());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              (std::pair{Resources::string(IDS_IMPORT_NOTHING), Resources::string(IDS_IMPORT_CAPTION)}));
}

// Every kind goes to its own importer only: a legacy raw file that happens to hold ASCII lines is
// refused, never read as ASCII; an unknown extension imports nothing.
TEST_P(ImportDataTest, FilesOfOtherKindsAreRefusedWithoutReachingAnotherImporter)
{
    writeText("run.rw1", "0\t1\n0.5\t2\n1\t3\n");
    import({path("run.rw1")});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              (std::pair{Resources::string(IDS_IMPORT_NOTHING), Resources::string(IDS_IMPORT_CAPTION)}));
    const std::vector<unsigned> board = boardIds();
    EXPECT_NE(std::find(board.begin(), board.end(), unsigned(IDS_IMPORT_FILE_REFUSED)), board.end());

    boxes.clear();
    writeText("run.xyz", "0\t1\n0.5\t2\n1\t3\n");
    import({path("run.xyz")});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, Resources::string(IDS_IMPORT_NOT_RECOGNISED));

    boxes.clear();
    writeText("text.cdf", "0\t1\n0.5\t2\n1\t3\n");
    import({path("text.cdf")});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, Resources::string(IDS_IMPORT_NOT_RECOGNISED));

    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM INJECTION"), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ImportDataTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
