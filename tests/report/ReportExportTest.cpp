// The report written out: Export to a file named in the file dialog, and Send Mail through the desktop's
// mail program, one attachment per chosen format.
#include "ReportFixture.h"

#include <algorithm>
#include <array>
#include <base/data/Environment.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CFileDialog.h>
#include <framework/ui/windows/ModalHook.h>
#include <report/CChooseFmtDlg.h>
#include <report/CRptDoc.h>
#include <resources/Resources.h>
#include <resources/report_ids.h>
#include <tests/support/MailStandIn.h>
#include <views/report/PgFactory.h>

namespace {

// Each case starts with a generated report of one three-peak result, and the hook plays the user
// in the message boxes, the file dialog and the format dialog. The document remembers folder,
// extension and mail formats between calls, so the order of Export and SendMail calls within a
// case matters: what one call leaves behind is checked in what the next one proposes.
class ReportExportTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Installed before the document is made, so a question during the setup below is caught
        // too; a window of another kind fails the test.
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                boxes.push_back(box->GetText());
                box->Answer(IDOK);
            } else if (auto* files = dynamic_cast<CFileDialog*>(&modal)) {
                proposals.push_back(files->GetProposedFileName());
                // Only the first filter is kept, as that is the one expected to follow the last
                // format used.
                filters.push_back(files->GetNameFilters().front());
                // An empty chosenFile stands for the user cancelling. The proposal and filter are
                // noted before that, so a cancelled Export is a way to look at what would be
                // proposed.
                if (chosenFile.IsEmpty())
                    files->EndDialog(IDCANCEL);
                else
                    EXPECT_TRUE(files->Choose(chosenFile));
            } else if (auto* formats = dynamic_cast<CChooseFmtDlg*>(&modal)) {
                // The state offered must be read before the ticks overwrite it, or the test would
                // see its own answer.
                offered = {formats->m_pdf, formats->m_emf, formats->m_ascii};
                formats->m_pdf = ticks[0];
                formats->m_emf = ticks[1];
                formats->m_ascii = ticks[2];
                formats->EndDialog(IDOK);
            } else {
                ADD_FAILURE() << "nothing else asks: " << modal.GetRuntimeClass()->m_lpszClassName;
            }
        });
        document = std::make_unique<CRptDoc>();
        // The method is set first, then the objects, then the pages are generated. Each step is
        // asserted, so a case never runs on a half-prepared document.
        std::unique_ptr<RptMethod> method = PgFactory::BuildMethod(DbClassResult, {});
        method->SetName("Results");
        ASSERT_EQ(document->SetMethod(*method), 1);
        // The comma in the sample name is deliberate test data: the text export has to keep it
        // inside one cell.
        result = ResultOf(Chromatogram(Injection(Vial("1", "Lot 7, Assay B"))), 3);
        ASSERT_EQ(document->SetObjects({result}, DbClassResult, false), 1);
        ASSERT_EQ(document->Generate(), 0);
    }
    void TearDown() override
    {
        // The lambda captures this fixture and must not outlive it; the document is released while
        // the project context still exists.
        AfxSetModalHook({});
        document.reset();
        ReportFixture::TearDown();
    }

    // The proposal expected for the report: the text for the result kind, a space and the id, so
    // id 7 ends in " 7".
    CString defaultName() const
    {
        return Resources::string(IDS_REPORT_NAME_RESULT) + CString(QStringLiteral(" %1").arg(result));
    }

    std::unique_ptr<CRptDoc> document;
    quint32 result = 0;
    QTemporaryDir folder;
    CString chosenFile;
    std::vector<CString> boxes, proposals, filters;
    // The order is PDF, EMF, text, for the ticks given as well as for those offered; -1 in offered
    // means that the format dialog has not appeared.
    std::array<int, 3> ticks{1, 0, 0};
    std::array<int, 3> offered{-1, -1, -1};
};

// The dash makes pdftotext write to standard output. If the program cannot start, the text is
// empty and the caller's search fails.
QString pdfText(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    reader.waitForFinished();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

TEST_P(ReportExportTest, ExportWithoutExtensionWritesPdfAndTheNextProposalIsInThatFolder)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) reads the file back";
    // No extension is given, yet the file is looked for as assay.pdf: PDF is the format when the
    // name does not say.
    chosenFile = CString(folder.filePath("assay"));
    document->Export();
    ASSERT_TRUE(boxes.empty()) << boxes.front();
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0], defaultName()) << "nothing remembered yet: the name alone";
    EXPECT_EQ(filters[0], CString("PDF files (*.pdf)"));
    const QString text = pdfText(folder.filePath("assay.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Lot 7, Assay B"))) << text.toStdString();

    // Cancelling the second Export writes nothing but records its proposal, which now starts with
    // the folder of the first.
    chosenFile.Empty();
    document->Export();
    ASSERT_EQ(proposals.size(), 2u);
    EXPECT_EQ(proposals[1], CString(folder.path() + "/") + defaultName());
    EXPECT_EQ(document->exportExtension, CString("pdf"));
}

TEST_P(ReportExportTest, TheExtensionPicksTheFormatAndTheNextFilter)
{
    // Upper case still selects text, and the file keeps the name exactly as typed.
    chosenFile = CString(folder.filePath("assay.TXT"));
    document->Export();
    QFile text(folder.filePath("assay.TXT"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(text.readAll());
    EXPECT_TRUE(lines.contains(QStringLiteral("\r\n"))) << "lines end as on the laboratory's other systems";
    EXPECT_TRUE(lines.contains(QStringLiteral("'Lot 7, Assay B'"))) << "a comma in a cell does not split it";
    EXPECT_FALSE(lines.contains(u'\t')) << "cells are split by commas";

    chosenFile = CString(folder.filePath("assay.emf"));
    document->Export();
    QFile picture(folder.filePath("assay.emf"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    // In the metafile header the signature follows the record type (4 bytes), its size (4), the
    // bounds (16) and the frame (16), so it starts at offset 40 and 44 bytes are enough.
    const QByteArray header = picture.read(44);
    ASSERT_EQ(header.size(), 44);
    EXPECT_EQ(header.mid(40, 4), QByteArray(" EMF")) << "an enhanced metafile's signature";

    chosenFile.Empty();
    document->Export();
    // Each dialog shows the format of the export before it: filter 1 follows the text file, filter
    // 2 the picture.
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[1], CString("Text files (*.txt)"));
    EXPECT_EQ(filters[2], CString("Pictures (*.emf)"));
    EXPECT_TRUE(boxes.empty());
}

TEST_P(ReportExportTest, AnUnknownExtensionIsRefusedAndTheRememberedFolderStays)
{
    chosenFile = CString(folder.filePath("first.pdf"));
    document->Export();
    // A copy taken after a successful export. The refused one goes to a different folder, so a
    // wrongly updated memory would show.
    const CString remembered = document->exportFolder;
    QTemporaryDir other;
    chosenFile = CString(other.filePath("assay.doc"));
    document->Export();
    // Exactly one box also proves that the first export raised none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Resources::format(IDS_REPORT_EXPORT_FAILED, chosenFile));
    EXPECT_FALSE(QFile::exists(chosenFile.toQString()));
    EXPECT_EQ(document->exportFolder, remembered);
    EXPECT_EQ(document->exportExtension, CString("pdf"));
}

TEST_P(ReportExportTest, TheProposedNameFollowsTheKindAndTheEntry)
{
    CString name;
    document->GetDefaultFileName(name);
    EXPECT_EQ(name, defaultName());
    CRptDoc empty;
    // The same variable still holds the earlier name, so an empty result shows that the call
    // clears it rather than leaving it alone.
    empty.GetDefaultFileName(name);
    EXPECT_TRUE(name.IsEmpty()) << "no kind, no entry: no name";
}

TEST_P(ReportExportTest, MailSendsEachChosenFormatAsItsOwnAttachment)
{
    testsupport::MailStandIn mail;
    ticks = {1, 0, 1};
    document->SendMail();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(offered, (std::array<int, 3>{1, 0, 0})) << "PDF alone at first";
    const std::vector<QStringList> calls = mail.Calls();
    // Two ticked formats make two separate calls of the mail program, PDF before text, which lets
    // names[i] be matched with calls[i].
    ASSERT_EQ(calls.size(), 2u);
    const QString subject = Resources::string(IDS_REPORT_MAIL_SUBJECT).toQString();
    const QString names[] = {defaultName().toQString() + ".pdf", defaultName().toQString() + ".txt"};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(calls[i].contains(subject)) << calls[i].join(u' ').toStdString();
        // Only the end of the argument is compared, because the folder the attachment is written
        // to is not known here.
        const auto attachment = std::find_if(calls[i].begin(), calls[i].end(),
                                             [&](const QString& argument) { return argument.endsWith(names[i]); });
        ASSERT_NE(attachment, calls[i].end()) << calls[i].join(u' ').toStdString();
        EXPECT_TRUE(QFile::exists(*attachment)) << "the mail program reads it when the person sends";
        // Masking with the group and other read bits must leave nothing. It is the folder holding
        // the attachment that is checked, not the file.
        EXPECT_EQ(QFile(QFileInfo(*attachment).absolutePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                  QFile::Permissions()) << "nobody else reads the report";
    }
    EXPECT_EQ(std::make_tuple(document->mailPdf, document->mailEmf, document->mailAscii), std::make_tuple(1, 0, 1));

    // Nothing ticked sends nothing, and the choice stays.
    ticks = {0, 0, 0};
    document->SendMail();
    EXPECT_EQ(mail.Calls().size(), 2u);
    EXPECT_EQ(offered, (std::array<int, 3>{1, 0, 1}));
}

TEST_P(ReportExportTest, MailWhoseFilesCannotBeWrittenSendsNothingAndSaysWhich)
{
    testsupport::MailStandIn mail;
    const QByteArray temp = qgetenv("TMPDIR");
    // No folder can be made here, not even by an administrator.
    qputenv("TMPDIR", "/proc");
    ticks = {1, 1, 1};
    document->SendMail();
    // Restored before any ASSERT, which would return early and leave the changed variable to later
    // tests in the process.
    qputenv("TMPDIR", temp);
    EXPECT_TRUE(mail.Calls().empty());
    ASSERT_EQ(boxes.size(), 1u);
    // The message lists each failed format followed by a space, hence the trailing one; all three
    // are named in a single box.
    EXPECT_EQ(boxes[0], Resources::format(IDS_REPORT_MAIL_WRITE_FAILED, Environment::GetProductName(),
                                          CString("PDF EMF ASCII ")));
}

TEST_P(ReportExportTest, MailWithoutAMailProgramSaysSo)
{
    const QByteArray path = qgetenv("PATH");
    // The folder is still empty, so a search of PATH finds no program at all. The old value is put
    // back before the assertions can return.
    qputenv("PATH", QFile::encodeName(folder.path()));
    document->SendMail();
    qputenv("PATH", path);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Resources::string(IDS_REPORT_MAIL_NOT_INSTALLED));
}

KW_MODEL_BACKENDS(ReportExportTest);

} // namespace
