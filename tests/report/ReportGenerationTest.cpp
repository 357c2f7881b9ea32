#include "ReportFixture.h"

#include <QFile>
#include <QTemporaryDir>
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
    generator.SetActiveMethod(method.get());
    generator.SetKind(DbClassResult);
    generator.GetIds() = {result};
    ASSERT_EQ(generator.GenerateReport(), RgRepGen::kGenerated);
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
    generator.GetIds() = {chrom, chrom};
    ASSERT_EQ(generator.GenerateReport(), RgRepGen::kGenerated);
    EXPECT_EQ(generator.NumPages(), 1) << "two small blocks share a page";
    generator.SetProgress([](int done, int) { return done < 2; });
    EXPECT_EQ(generator.GenerateReport(), RgRepGen::kBrokenOff);
    EXPECT_EQ(generator.NumPages(), 0);
    EXPECT_FALSE(generator.SendToFile(CString("/nonexistent/x.pdf"), RgRepGen::kPdf));
    generator.GetIds().clear();
    EXPECT_EQ(generator.GenerateReport(), RgRepGen::kNothingToReport);
}

TEST_P(ReportGenerationTest, CheckIdsKeepsStoredObjectsOnce)
{
    const quint32 chrom = Chromatogram(Injection(Vial("1")));
    Ids ids{chrom, 999999, chrom};
    EXPECT_EQ(RgAssist::CheckIds(ids, DbClassChromatogram, 1), 1);
    EXPECT_EQ(ids, Ids{chrom});
}

KW_MODEL_BACKENDS(ReportGenerationTest);

} // namespace
