/*
 * Exercises the report generator directly, without a document or dialogs, from a method and a list
 * of ids to pages, files and stored images. Each generator test sets the active method, the kind
 * and the ids, calls GenerateReport, and then looks at the page count and at what is written from
 * those pages. Output depends on that order: before a successful generation there are no pages to
 * store or archive. The remaining test covers the clean-up of an id list.
 */
#include "ReportFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <views/report/ArchivePrint.h>
#include <views/report/PgFactory.h>
#include <views/report/RgRepGen.h>

namespace {

using ReportGenerationTest = ReportFixture;

// A result with so many peaks that its table goes on over the next pages.
TEST_P(ReportGenerationTest, LongPeakTableFlowsOverPagesAndWritesEveryFormat)
{
    const quint32 result = ResultOf(Chromatogram(Injection(Vial("1"))), 120);
    std::unique_ptr<RptMethod> method = PgFactory::BuildMethod(DbClassResult, {});
    method->SetName("Results");
    RgRepGen generator;
    // The generator receives a raw pointer, so the method is declared first and outlives it.
    generator.SetActiveMethod(method.get());
    generator.SetKind(DbClassResult);
    generator.GetIds() = {result};
    ASSERT_EQ(generator.GenerateReport(), RgRepGen::kGenerated);
    // At least three pages are needed for the "Page 3 of" line looked up in the text below.
    EXPECT_GE(generator.NumPages(), 3);

    QTemporaryDir folder;
    const CString pdf(folder.filePath("r.pdf")), text(folder.filePath("r.txt")), emf(folder.filePath("r.emf"));
    ASSERT_TRUE(generator.SendToFile(pdf, RgRepGen::kPdf));
    ASSERT_TRUE(generator.SendToFile(text, RgRepGen::kText, ";", "\n"));
    ASSERT_TRUE(generator.SendToFile(emf, RgRepGen::kEmf));
    QFile pdfFile(pdf.toQString());
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdfFile.read(5).startsWith("%PDF"));
    QFile textFile(text.toQString());
    ASSERT_TRUE(textFile.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(textFile.readAll());
    // The last row is the one searched for, since it would be missing if the table stopped at a
    // page end; the separator is the one passed to SendToFile.
    EXPECT_TRUE(lines.contains(QStringLiteral("120;Peak 120;"))) << "every row, cells split as asked";
    EXPECT_TRUE(lines.contains(QStringLiteral("Page 3 of %1").arg(generator.NumPages())));
    EXPECT_GT(QFile(emf.toQString()).size(), 0);
}

TEST_P(ReportGenerationTest, BrokenOffOrEmptyLeavesNoPages)
{
    const quint32 chrom = Chromatogram(Injection(Vial("1")));
    std::unique_ptr<RptMethod> method = PgFactory::BuildMethod(DbClassChromatogram, {});
    RgRepGen generator;
    generator.SetActiveMethod(method.get());
    generator.SetKind(DbClassChromatogram);
    // The generator does not drop repeated ids: the same chromatogram twice gives two blocks.
    generator.GetIds() = {chrom, chrom};
    ASSERT_EQ(generator.GenerateReport(), RgRepGen::kGenerated);
    EXPECT_EQ(generator.NumPages(), 1) << "two small blocks share a page";
    // Goes on while done is below 2 and breaks off when it reaches 2, so generation has already
    // begun when it stops.
    generator.SetProgress([](int done, int) { return done < 2; });
    EXPECT_EQ(generator.GenerateReport(), RgRepGen::kBrokenOff);
    // The page from the earlier successful run is gone as well, not just those of the broken-off
    // run.
    EXPECT_EQ(generator.NumPages(), 0);
    EXPECT_FALSE(generator.SendToFile(CString("/nonexistent/x.pdf"), RgRepGen::kPdf));
    generator.GetIds().clear();
    // The callback is still set, yet an empty id list is reported as nothing to report and not as
    // broken off.
    EXPECT_EQ(generator.GenerateReport(), RgRepGen::kNothingToReport);
}

TEST_P(ReportGenerationTest, CheckIdsKeepsStoredObjectsOnce)
{
    const quint32 chrom = Chromatogram(Injection(Vial("1")));
    Ids ids{chrom, 999999, chrom};
    // The list is changed in place: the id that is not stored and the second copy go, leaving one
    // of three.
    EXPECT_EQ(RgAssist::CheckIds(ids, DbClassChromatogram, 1), 1);
    EXPECT_EQ(ids, Ids{chrom});
}

// The report as signed: stored once under the first signature and named by the others, or nothing when
// there are no pages; its archive copy goes to a folder as a PDF named by the signature, never replacing
// one, and to no printer the printing system does not have.
TEST_P(ReportGenerationTest, SignedReportIsStoredOnceAndArchived)
{
    const quint32 result = ResultOf(Chromatogram(Injection(Vial("1"))), 2);
    std::unique_ptr<RptMethod> method = PgFactory::BuildMethod(DbClassResult, {});
    RgRepGen generator;
    generator.SetActiveMethod(method.get());
    generator.SetKind(DbClassResult);
    // Tried before generating, so there are no pages yet. The row check further down also shows
    // that this attempt stored nothing for 41 and 42.
    EXPECT_EQ(generator.StoreRptImage(*m_connection, {41, 42}), RgRepGen::kImageNoPages);
    EXPECT_EQ(ArchivePrint::PrintReport(generator, "/tmp", 41, "Results"), ArchivePrint::kNoPages);
    generator.GetIds() = {result};
    ASSERT_EQ(generator.GenerateReport(), RgRepGen::kGenerated);
    ASSERT_EQ(generator.StoreRptImage(*m_connection, {41, 42, 43}), 0);
    SqlCursor rows(false, m_connection.get());
    // Sorting by signature makes the rows arrive in the order of the loop below.
    ASSERT_EQ(rows.Execute("SELECT SIGNOFF_ID, IMAGE_OF, IMAGE FROM RPTIMAGE ORDER BY SIGNOFF_ID"), 0);
    for (const quint32 id : {41u, 42u, 43u}) {
        ASSERT_EQ(rows.Fetch(), 0);
        EXPECT_EQ(rows.Int(0), qint64(id));
        // All three rows point to 41, the first signature, including its own row; only that row
        // carries the PDF.
        EXPECT_EQ(rows.Int(1), 41);
        EXPECT_EQ(rows.Blob(2).startsWith("%PDF"), id == 41) << id;
    }
    // A fourth fetch finds no row, so there is exactly one for each signature.
    EXPECT_EQ(rows.Fetch(), SQL_NO_DATA);

    QTemporaryDir folder;
    EXPECT_EQ(ArchivePrint::PrintReport(generator, folder.path(), 41, "Results"), ArchivePrint::kPrinted);
    // FileFor gives the path PrintReport wrote to, so the test need not know how the file is
    // named.
    QFile copy(ArchivePrint::FileFor(folder.path(), 41));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.read(5).startsWith("%PDF"));
    // The same folder and signature lead to the same file, which exists by now, so the second copy
    // is refused.
    EXPECT_EQ(ArchivePrint::PrintReport(generator, folder.path(), 41, "Results"), ArchivePrint::kNotWritten);
    // A target that is not a folder is taken as a printer name.
    EXPECT_EQ(ArchivePrint::PrintReport(generator, "No Such Printer 7", 41, "Results"),
              ArchivePrint::kNoPrinter);
}

KW_MODEL_BACKENDS(ReportGenerationTest);

} // namespace
