/*
 * Makes the process's temporary folder on demand and builds file paths inside it.
 * PrivateTempFolder holds the one QTemporaryDir that the other functions build on;
 * MakePrivateTempSubfolder adds numbered folders below it, and the path functions clean a file
 * name and join it to a folder without creating the file.
 */
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <framework/ui/clipboard/PrivateTempFolder.h>
#include <memory>
#include <mutex>

namespace kw::clipboard {

namespace {

constexpr int kMaxFileNameBytes = 255;

} // namespace

CString PrivateTempFolder()
{
    static std::mutex mutex;
    static std::unique_ptr<QTemporaryDir> folder;
    std::lock_guard lock(mutex);
    // A folder that could not be made is tried again on the next call, so one failure is not
    // final.
    if (!folder || !folder->isValid()) {
        // QTemporaryDir makes the folder with a unique name and mode 0700, and removes it with its files.
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kestrawn-XXXXXX"));
        if (!folder->isValid())
            return CString();
    }
    return CString(folder->path() + QLatin1Char('/'));
}

bool MakePrivateTempFilePath(const CString& fileName, CString& path)
{
    return MakePrivateTempFilePathIn(PrivateTempFolder(), fileName, path);
}

CString MakePrivateTempSubfolder()
{
    static std::mutex mutex;
    static unsigned next = 0;
    const CString base = PrivateTempFolder();
    if (base.IsEmpty())
        return CString();
    // This lock guards the counter; PrivateTempFolder has already released its own.
    std::lock_guard lock(mutex);
    const QDir folder(base.toQString());
    // mkdir fails on a name that exists, so a folder is never shared, even with one made another way.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString name = QString::number(++next);
        if (folder.mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return CString(folder.filePath(name) + QLatin1Char('/'));
    }
    return CString();
}

bool MakePrivateTempFilePathIn(const CString& folder, const CString& fileName, CString& path)
{
    // The path is emptied before the inputs are read, so it must not be the same object as folder
    // or fileName.
    path.Empty();
    if (fileName.IsEmpty() || fileName == "." || fileName == ".." || fileName.GetLength() > kMaxFileNameBytes)
        return false;
    std::string name(static_cast<const char*>(fileName), static_cast<size_t>(fileName.GetLength()));
    // Bytes are replaced one for one: "a/b" becomes "a_b" and the length checked above still
    // holds. An embedded NUL is replaced too, so c_str() below keeps the whole name.
    for (char& c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    if (folder.IsEmpty())
        return false;
    path = folder + CString(name.c_str());
    return true;
}

} // namespace kw::clipboard
