#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <interchange/AiaChromFile.h>
#include <interchange/Ascii2DText.h>
#include <interchange/ExportReportWriter.h>
#include <interchange/Exporter.h>
#include <interchange/ImportAsc2DFile.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/JCampFile.h>
#include <model/data/Chrom2D.h>
#include <model/data/ExportMeth.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <tests/model-data/ModelTestDatabase.h>
#include <tests/support/MailStandIn.h>
#include <tests/support/TestEnvironment.h>

namespace {

// m_chroms keeps the order of storing, so [0] is "UV 254" and [1] is "RI"; the tests rely on this
// when they name files and expect rows.
class ExporterTest : public ModelDbTest
{
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        // A skip in the base SetUp only ends that function, so this one has to stop by itself
        // before it touches the database.
        if (IsSkipped())
            return;
        // The name of a parameterised test contains a slash, as in "Name/0"; left in, it would be
        // read as a subfolder.
        m_folder = CString(kwtest::newScratchFolder(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
                .replace('/', '-')));
        for (const char* channel : {"UV 254", "RI"}) {
            Chrom2D c;
            c.channel = channel;
            c.units = "mAU";
            c.startTime = 1.0;
            c.sampleInterval = 0.5;
            c.values = {1.5, -2.0, 4.25};
            ASSERT_EQ(c.Store(), 0);
            m_chroms.Add(c.id);
        }
    }

    CString file(const char* name) const { return CString(QDir(m_folder.toQString()).filePath(name)); }

    CString m_folder;
    Ids m_chroms;
};

TEST_P(ExporterTest, RawPartWritesEachOutputIntoItsFolder)
{
    ExportMeth method;
    // All raw outputs share one folder. AIA and ASCII write a file for each chromatogram, told
    // apart by the id after "run_", while JCAMP-DX puts both into one run.jdx, hence the two
    // channels read from it.
    for (int i = 0; i < ExportMeth::kRawOutputs; ++i) {
        method.rawToFile[i] = 1;
        method.RawFolder(i) = m_folder;
    }
    method.rawFileName = "run";
    ASSERT_TRUE(Exporter::ExportIds(m_chroms, DbClassChromatogram, method).IsOk());

    const std::string id = std::to_string(m_chroms[1]);
    AiaChromatogram aia;
    ASSERT_EQ(AiaChromFile::Read(file(("run_" + id + ".cdf").c_str()).GetString(), aia), 0);
    EXPECT_EQ(aia.values, (std::vector<double>{1.5, -2.0, 4.25}));
    EXPECT_EQ(aia.detectorName, "RI");
    AiaChromatogram ascii;
    ASSERT_EQ(ImportAsc2DFile::Read(file(("run_" + id + ".txt").c_str()), ascii), 0);
    EXPECT_EQ(ascii.values, aia.values);
    EXPECT_DOUBLE_EQ(ascii.intervalMinutes, 0.5);
    std::vector<AiaChromatogram> jcamp;
    ASSERT_EQ(JCampFile::Read(file("run.jdx").GetString(), jcamp), 0);
    EXPECT_EQ(jcamp.size(), 2u);
}

TEST_P(ExporterTest, FieldPartWritesATableWithTheMethodsDelimiters)
{
    ExportMeth method;
    method.fieldToFile = 1;
    method.SetDestination(m_folder, "table.txt");
    method.fieldDelimiter = ";";
    method.fieldRecordDelimiter = "\n";
    // The last number of an entry chooses the summary function; 0 means none, which gives a row
    // for each object. A field that does not exist keeps its heading and gets empty cells, so the
    // columns stay in place.
    method.fieldList = {{"Channel", 9, 0}, {"Channel Id", 3, 0}, {"No such field", 9, 0}};
    ASSERT_TRUE(Exporter::ExportIds(m_chroms, DbClassChromatogram, method).IsOk());
    QFile table(file("table.txt").toQString());
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    EXPECT_EQ(table.readAll(),
              QByteArray("Channel;Channel Id;No such field\nUV 254;" + QByteArray::number(m_chroms[0]) +
                         ";\nRI;" + QByteArray::number(m_chroms[1]) + ";\n"));

    // With summary functions one row sums up the objects: count, sum, minimum of the ids; the latest
    // channel name, as texts compare.
    method.fieldList = {{"Channel Id", 3, 5}, {"Channel Id", 3, 1}, {"Channel Id", 3, 3}, {"Channel", 9, 4}};
    ASSERT_TRUE(Exporter::ExportIds(m_chroms, DbClassChromatogram, method).IsOk());
    // The first readAll left the file open at its end; closing and opening it again reads the
    // newly written table from the start.
    table.close();
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    // With ids 7 and 8 the row would read 2;15;7;UV 254, the last because "UV 254" sorts after
    // "RI".
    EXPECT_EQ(table.readAll(),
              QByteArray("Channel Id;Channel Id;Channel Id;Channel\n2;" +
                         QByteArray::number(qint64(m_chroms[0]) + qint64(m_chroms[1])) + ";" +
                         QByteArray::number(std::min(m_chroms[0], m_chroms[1])) + ";UV 254\n"));
}

// Takes the place of the report engine: it notes the ids and the kind it was handed and answers 0
// for success.
struct FakeReportWriter : ExportReportWriter
{
    int Write(const Ids& ids, int kind, const ExportMeth&) override
    {
        seen = ids;
        seenKind = kind;
        return 0;
    }
    Ids seen;
    int seenKind = 0;
};

// The mail outputs hand what was written to the desktop's mail program: the field table (written for the
// mail where no file output is on) to the typed recipients, or to each object's own recipient in one
// message each; the raw outputs that go by mail in one message, from their folder or written for the
// mail.
TEST_P(ExporterTest, MailOutputsHandTheWrittenFilesToTheMailProgram)
{
    testsupport::MailStandIn mail;
    // An unreadable attachment yields a text no check expects, so it fails the comparison instead
    // of passing as empty.
    const auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };
    ExportMeth typed;
    typed.SetName("Daily");
    typed.fieldToMail = 1;
    // Semicolons part the recipients; the blank entry is dropped and the spaces around an address
    // are trimmed, leaving two.
    typed.fieldRecipients = "anna@lab.example; ; carl@lab.example ";
    typed.fieldFileName = "table.txt";
    typed.fieldRecordDelimiter = "\n";
    typed.fieldList = {{"Channel", 9, 0}};
    ASSERT_TRUE(Exporter::ExportIds(m_chroms, DbClassChromatogram, typed).IsOk());
    ASSERT_EQ(mail.Calls().size(), 1u);
    QStringList call = mail.Calls().back();
    ASSERT_EQ(call.size(), 7);
    EXPECT_EQ(call.mid(0, 4), (QStringList{"--utf8", "--subject", "Daily", "--attach"}));
    EXPECT_TRUE(call[4].endsWith("/table.txt"));
    EXPECT_EQ(contents(call[4]), "Channel\nUV 254\nRI\n");
    EXPECT_EQ(call.mid(5), (QStringList{"anna@lab.example", "carl@lab.example"}));

    // With the file output on, the file in its folder is the one attached.
    typed.fieldToFile = 1;
    typed.fieldFolder = m_folder;
    ASSERT_TRUE(Exporter::ExportIds(m_chroms, DbClassChromatogram, typed).IsOk());
    ASSERT_EQ(mail.Calls().size(), 2u);
    EXPECT_EQ(mail.Calls().back()[4], file("table.txt").toQString());

    // Each channel to the recipient its "Channel" names, with its own row only.
    ExportMeth own = typed;
    own.fieldToFile = 0;
    own.fieldRecipientsFrom = ExportMeth::kRecipientField;
    own.fieldRecipientField = "Channel";
    ASSERT_TRUE(Exporter::ExportIds(m_chroms, DbClassChromatogram, own).IsOk());
    ASSERT_EQ(mail.Calls().size(), 4u);
    EXPECT_EQ(mail.Calls()[2].back(), "UV 254");
    EXPECT_EQ(contents(mail.Calls()[2][4]), "Channel\nUV 254\n");
    EXPECT_EQ(mail.Calls()[3].back(), "RI");
    EXPECT_EQ(contents(mail.Calls()[3][4]), "Channel\nRI\n");
    // Objects whose field is empty reach no one, and the answer says so.
    own.fieldRecipientField = "Label";
    EXPECT_EQ(Exporter::ExportIds(m_chroms, DbClassChromatogram, own).code, XFER_MAIL_NO_RECIPIENT);
    EXPECT_EQ(mail.Calls().size(), 4u);

    ExportMeth raw;
    raw.SetName("Raw");
    raw.rawRecipients = "lab@lab.example";
    raw.rawToFile[ExportMeth::kJCampOutput] = 1;
    raw.rawToMail[ExportMeth::kJCampOutput] = 1;
    raw.rawFolder3 = m_folder;
    raw.rawToMail[ExportMeth::kAiaOutput] = 1;
    raw.rawToFile[ExportMeth::kAsciiOutput] = 1;
    raw.rawFolder2 = m_folder;
    ASSERT_TRUE(Exporter::ExportIds(m_chroms, DbClassChromatogram, raw).IsOk());
    ASSERT_EQ(mail.Calls().size(), 5u);
    call = mail.Calls().back();
    // Ten arguments: --utf8, --subject and the name, three pairs of --attach and a path, and the
    // recipient. The paths are at [4] and [6] for the two .cdf files and at [8] for the JCAMP-DX
    // file.
    ASSERT_EQ(call.size(), 10);
    EXPECT_EQ(call.last(), "lab@lab.example");
    const std::string id = std::to_string(m_chroms[1]);
    EXPECT_TRUE(call[6].endsWith(QString::fromStdString("/chromatogram_" + id + ".cdf")));
    EXPECT_FALSE(call[6].startsWith(m_folder.toQString())) << "written for the mail only";
    AiaChromatogram aia;
    // The file written for the mail has to be there after ExportIds has returned, since a mail
    // program may read it later.
    EXPECT_EQ(AiaChromFile::Read(call[6].toStdString(), aia), 0);
    EXPECT_EQ(call[8], file("chromatogram.jdx").toQString());
    EXPECT_TRUE(QFile::exists(file(("chromatogram_" + id + ".txt").c_str()).toQString()))
        << "an output that does not go by mail is written all the same";
}

// Nothing is reported as done that was not: a missing mail program or report engine is a failure, after
// the file outputs that could be written were.
TEST_P(ExporterTest, MailAndReportsWithoutTheirServicesAreReportedNotSkipped)
{
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    // With PATH pointing to an empty folder no mail program can be found. PATH belongs to the
    // whole process, so it is put back before the next checks; the check in between is an EXPECT
    // because an ASSERT would return without restoring it.
    qputenv("PATH", empty.path().toUtf8());
    ExportMeth method;
    method.rawToFile[ExportMeth::kJCampOutput] = 1;
    method.rawToMail[ExportMeth::kJCampOutput] = 1;
    method.rawFolder3 = m_folder;
    EXPECT_EQ(Exporter::ExportIds(m_chroms, DbClassChromatogram, method).code, XFER_MAIL_UNAVAILABLE);
    qputenv("PATH", path);
    EXPECT_TRUE(QFile::exists(file("chromatogram.jdx").toQString()));

    ExportMeth report;
    report.reportToFile[0] = 1;
    EXPECT_EQ(Exporter::ExportIds(m_chroms, DbClassChromatogram, report).code, XFER_NO_REPORT_WRITER);
    FakeReportWriter writer;
    ExportReportWriter::Register(&writer);
    EXPECT_TRUE(Exporter::ExportIds(m_chroms, DbClassChromatogram, report).IsOk());
    // The writer is a local object, so the registered pointer has to be cleared before the test
    // ends.
    ExportReportWriter::Register(nullptr);
    EXPECT_EQ(writer.seen, m_chroms);
    EXPECT_EQ(writer.seenKind, DbClassChromatogram);
}

// Results and result sets reach the raw part through their chromatograms, in order; an AIA file of a
// result carries the result's peaks.
TEST_P(ExporterTest, ResultsAndResultSetsExportTheirChromatograms)
{
    ResultSet set;
    set.name = "Assay";
    ASSERT_EQ(set.Store(), 0);
    Ids results;
    // The results are stored with the "RI" chromatogram first, the reverse of m_chroms, so an
    // export in the order the chromatograms were stored would fail the checks below.
    for (const IDENT chrom : {m_chroms[1], m_chroms[0]}) {
        Result result;
        result.chromId = chrom;
        result.resultSetId = set.id;
        // Neither chromatogram has this name, so the detector names expected below can only come
        // from the chromatograms.
        result.channel = "UV";
        Peak peak;
        peak.number = 1;
        peak.name = chrom == m_chroms[1] ? "B" : "A";
        peak.retentionTime = 1.5;
        peak.startTime = 1.0;
        peak.endTime = 2.0;
        peak.area = 3.25;
        peak.height = 4.0;
        result.peaks = {peak};
        ASSERT_EQ(result.Store(), 0);
        results.Add(result.id);
    }
    ExportMeth method;
    method.rawToFile[ExportMeth::kJCampOutput] = 1;
    method.rawToFile[ExportMeth::kAiaOutput] = 1;
    method.rawFolder3 = m_folder;
    method.RawFolder(ExportMeth::kAiaOutput) = m_folder;
    for (const auto& [ids, kind] :
         {std::pair{results, int(DbClassResult)}, std::pair{Ids{set.id}, int(DbClassResultSet)}}) {
        SCOPED_TRACE(kind);
        // Removed so that the second pass cannot read the first one's file and succeed on it.
        QFile::remove(file("chromatogram.jdx").toQString());
        ASSERT_TRUE(Exporter::ExportIds(ids, kind, method).IsOk());
        std::vector<AiaChromatogram> written;
        ASSERT_EQ(JCampFile::Read(file("chromatogram.jdx").GetString(), written), 0);
        ASSERT_EQ(written.size(), 2u);
        EXPECT_EQ(written[0].detectorName, "RI");
        EXPECT_EQ(written[1].detectorName, "UV 254");
        AiaChromatogram aia;
        ASSERT_EQ(
            AiaChromFile::Read(
                file(("chromatogram_" + std::to_string(m_chroms[1]) + ".cdf").c_str()).GetString(), aia),
            0);
        ASSERT_EQ(aia.peaks.size(), 1u);
        EXPECT_EQ(aia.peaks[0].name, "B");
        EXPECT_DOUBLE_EQ(aia.peaks[0].area, 3.25);
    }
}

TEST_P(ExporterTest, RefusesKindsAndObjectsItCannotExport)
{
    ExportMeth method;
    method.rawToFile[ExportMeth::kAiaOutput] = 1;
    method.rawFolder1 = m_folder;
    EXPECT_EQ(Exporter::ExportIds(m_chroms, DbClassSampleSet, method).code, XFER_WRONG_KIND);
    const ErrRet missing = Exporter::ExportIds({m_chroms[1] + 1000}, DbClassChromatogram, method);
    EXPECT_EQ(missing.code, XFER_NOT_FOUND);
    EXPECT_FALSE(missing.file.IsEmpty());
}

KW_MODEL_BACKENDS(ExporterTest);

} // namespace
