// Printing from review as a person prints: with the first demonstration sample set in review, Ctrl+P opens
// the Print dialog; the person chooses the file printer (the printer list's last entry), types a file
// name and presses Return. The PDF written holds the review's chromatogram with its texts.
#include "ReviewPersonTest.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <iostream>

namespace person {

namespace {

class ReviewPrintPersonTest : public ReviewPersonTest
{
};

// The text of a PDF file as pdftotext reads it, or nothing when it cannot be read.
std::optional<QString> pdfText(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(30000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Waits until the file exists and stops growing: the print job writes it page by page.
bool waitForWrittenFile(const QString& path)
{
    const QDeadlineTimer deadline(60s);
    qint64 last = -1;
    while (!deadline.hasExpired()) {
        const QFileInfo file(path);
        if (file.exists() && file.size() > 0 && file.size() == last)
            return true;
        last = file.exists() ? file.size() : -1;
        QThread::msleep(500);
    }
    return false;
}

TEST_F(ReviewPrintPersonTest, CtrlPPrintsTheReviewToAPdfFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) reads the printed file back";
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    ASSERT_TRUE(reviewTheFirstSampleSet()) << "the sample set shows in review";

    desktop->press(QStringLiteral("ctrl+p"));
    const auto print = desktop->waitFor(exactly(QStringLiteral("Print")), 30s);
    ASSERT_TRUE(print) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*print));
    // The printer list's last entry prints to a file, whose name the field beside it then takes.
    desktop->press(QStringLiteral("alt+p"));
    desktop->press(QStringLiteral("End"));
    desktop->press(QStringLiteral("alt+n"));
    const QString path = session.home() + QStringLiteral("/review.pdf");
    desktop->type(path);
    waitForSettled(print->rect, QImage());
    screenshot(QStringLiteral("print-dialog"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Print")))) << "Return prints";

    ASSERT_TRUE(waitForWrittenFile(path)) << session.errors(*kestrawn).toStdString();
    const std::optional<QString> text = pdfText(path);
    ASSERT_TRUE(text) << "the file is a PDF";
    EXPECT_FALSE(text->simplified().isEmpty()) << "the page carries the review's texts";
    std::cout << "The printed page's text:\n" << text->toStdString() << "\n";
}

} // namespace

} // namespace person
