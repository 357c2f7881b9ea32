// NIST MS Search's request files: FILSPEC.FIL names SPECTRA.MSP with the folder's own separator, a rerun
// leaves only its own spectra, and a missing folder, a request file that is a symbolic link or a folder
// that cannot be written is refused with the reason and leaves no request behind.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <review/spectra/NistSearchRequest.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(NistSearchRequestTest, FilspecNamesTheSpectraFileWithTheFoldersSeparator)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/home/anna/nist", "/home/anna/nist/SPECTRA.MSP\n"},
        {"/home/anna/nist/", "/home/anna/nist/SPECTRA.MSP\n"},
        {"Z:\\home\\anna\\nist", "Z:\\home\\anna\\nist\\SPECTRA.MSP\n"},
        {"c:\\NISTMS\\", "c:\\NISTMS\\SPECTRA.MSP\n"},
    };
    for (const auto& [folder, line] : cases)
        EXPECT_EQ(NistSearchRequest::FilspecLine(QString::fromLatin1(folder)).toStdString(), line) << folder;
}

TEST(NistSearchRequestTest, ARerunLeavesOnlyItsOwnSpectraAndRefusalsLeaveNoRequest)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString spectra = QDir(dir.path()).filePath(QStringLiteral("SPECTRA.MSP"));
    const QString filspec = QDir(dir.path()).filePath(QStringLiteral("FILSPEC.FIL"));
    const MsSpectrum first{"first", "", {50.0, 51.0}, {10.0, 100.0}};
    const MsSpectrum second{"second", "", {77.0}, {999.0}};
    CString why;

    ASSERT_TRUE(NistSearchRequest::Write(dir.path(), {first, second}, why)) << why.GetString();
    EXPECT_EQ(contents(filspec), (dir.path() + "/SPECTRA.MSP\n").toUtf8());
    QByteArray written = contents(spectra);
    EXPECT_TRUE(written.contains("first") && written.contains("second"));

    ASSERT_TRUE(NistSearchRequest::Write(dir.path(), {second}, why)) << why.GetString();
    written = contents(spectra);
    EXPECT_TRUE(written.contains("second"));
    EXPECT_FALSE(written.contains("first")) << "the earlier request is replaced, not added to";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";

    why.Empty();
    EXPECT_FALSE(NistSearchRequest::Write(dir.path() + "/missing", {first}, why));
    EXPECT_NE(why.Find("missing"), -1) << why.GetString();

    // A request file that points elsewhere is not written through.
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("victim"));
    QFile::remove(spectra);
    ASSERT_TRUE(QFile::link(target, spectra));
    why.Empty();
    EXPECT_FALSE(NistSearchRequest::Write(dir.path(), {first}, why));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(why.IsEmpty());
    QFile::remove(spectra);

    // A spectrum the writer refuses (masses and intensities of different counts): the old request stays.
    ASSERT_TRUE(NistSearchRequest::Write(dir.path(), {second}, why));
    const MsSpectrum malformed{"bad", "", {1.0, 2.0}, {1.0}};
    EXPECT_FALSE(NistSearchRequest::Write(dir.path(), {first, malformed}, why));
    EXPECT_FALSE(contents(spectra).contains("first"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";
}

} // namespace
