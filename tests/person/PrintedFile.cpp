/*
 * Runs pdftotext to read a PDF back as text, and polls a file's size to tell when it is completely
 * written.
 */
#include "PrintedFile.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <chrono>

using namespace std::chrono_literals;

namespace person {

std::optional<QString> pdfText(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(30000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(reader.readAllStandardOutput());
}

bool waitForWrittenFile(const QString& path)
{
    const QDeadlineTimer deadline(60s);
    qint64 last = -1;
    while (!deadline.hasExpired()) {
        const QFileInfo file(path);
        // Two looks half a second apart must find the same size above zero: sizes 0, 4096, 9000,
        // 9000 succeed at the fourth look.
        if (file.exists() && file.size() > 0 && file.size() == last)
            return true;
        last = file.exists() ? file.size() : -1;
        QThread::msleep(500);
    }
    return false;
}

} // namespace person
