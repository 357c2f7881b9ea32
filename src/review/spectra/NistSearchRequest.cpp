/*
 * Writes a search request into a folder as two files: the spectra, and a line naming the spectra
 * file. Write makes its checks before touching anything, builds the spectra under a temporary name
 * and renames them into place. The line is written last, so it names a file that is already
 * complete.
 */
#include "NistSearchRequest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <filesystem>
#include <resources/Resources.h>
#include <resources/reviewspectra_ids.h>

namespace {

const QString kSpectraFile = QStringLiteral("SPECTRA.MSP");
const QString kFilspecFile = QStringLiteral("FILSPEC.FIL");

bool isLink(const QString& path)
{
    return QFileInfo(path).isSymLink();
}

CString text(const QString& s)
{
    return CString(s.toUtf8().constData());
}

} // namespace

QString NistSearchRequest::FilspecLine(const QString& folder)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // The folder's own form decides the separator: "C:\NIST\" gives "C:\NIST\SPECTRA.MSP", and
    // "/tmp/nist//" gives "/tmp/nist/SPECTRA.MSP".
    const QString separator = drive.match(folder).hasMatch() ? QStringLiteral("\\") : QStringLiteral("/");
    QString base = folder;
    while (base.endsWith(separator) && base.size() > 1)
        base.chop(1);
    return base + separator + kSpectraFile + QLatin1Char('\n');
}

bool NistSearchRequest::Write(const QString& folder, const std::vector<MsSpectrum>& spectra, CString& why)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) {
        why = Resources::format(IDS_NIST_NO_FOLDER, text(folder).GetString());
        return false;
    }
    const QString spectraPath = dir.filePath(kSpectraFile), filspecPath = dir.filePath(kFilspecFile);
    for (const QString& path : {spectraPath, filspecPath})
        if (isLink(path)) {
            why = Resources::format(IDS_NIST_LINK_REFUSED, text(path).GetString());
            return false;
        }
    const auto failed = [&why](const QString& path) {
        why = Resources::format(IDS_NIST_WRITE_FAILED, text(path).GetString());
        return false;
    };
    // The spectra, appended one by one to a new file made only for them.
    QTemporaryFile fresh(dir.filePath(QStringLiteral("SPECTRA.XXXXXX")));
    if (!fresh.open())
        return failed(spectraPath);
    // Closed because ExportSpectrum opens the file by name; the file itself stays. An empty list
    // of spectra leaves it empty.
    fresh.close();
    for (const MsSpectrum& spectrum : spectra)
        if (NistFile::ExportSpectrum(fresh.fileName().toStdString(), spectrum) != 0)
            return failed(spectraPath);
    // The old request is replaced in one step: a search never reads a missing or partial file.
    std::error_code error;
    std::filesystem::rename(fresh.fileName().toStdString(), spectraPath.toStdString(), error);
    if (error)
        return failed(spectraPath);
    fresh.setAutoRemove(false);

    QSaveFile filspec(filspecPath);
    const QByteArray line = FilspecLine(QDir::toNativeSeparators(folder)).toUtf8();
    // QSaveFile replaces the old file only at commit, so a failed or short write leaves that file
    // as it was.
    if (!filspec.open(QIODevice::WriteOnly) || filspec.write(line) != line.size() || !filspec.commit()) {
        QFile::remove(spectraPath); // no request half made
        return failed(filspecPath);
    }
    return true;
}
