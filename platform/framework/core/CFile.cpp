/*
 * Implements files over Qt's QFile and QSaveFile behind Win32 open flags and CFileException
 * causes. Open picks the device: a plain QFile works on the target itself, while a QSaveFile
 * collects a newly written file until Close commits it or Abort drops it. Reading, writing and
 * seeking reach the device through device(), which raises invalidFile when nothing is open. Qt
 * says little about a failed open, so the cause is worked out afterwards from the state of the
 * disk.
 */
#include "CFile.h"

#include "Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <exception>

struct CFile::Impl
{
    std::unique_ptr<QFileDevice> file;
    unsigned int flags = 0;
    bool saving = false; // a QSaveFile that replaces its target on Close
};

namespace {

QString toPath(const char* name)
{
    return QString::fromUtf8(name != nullptr ? name : "");
}

// The read-only attribute is the missing owner write permission, whoever asks (even root, which may
// write anything, must not overwrite a file marked read-only).
bool isReadOnly(const QFileInfo& info)
{
    // A missing file does not count as read-only, so that creating one stays possible.
    return info.exists() && ((info.permissions() & QFileDevice::WriteOwner) == 0 || !info.isWritable());
}

// Why a file cannot be opened, judged from what is on disk (Qt reports only "open failed").
int openFailureCause(const QString& path, bool writing)
{
    // The order of the tests matters, since each later one relies on the earlier ones having
    // failed. Writing to a missing file gives accessDenied when its directory exists, and badPath
    // when the directory is missing too.
    const QFileInfo info(path);
    if (path.isEmpty()) {
        return CFileException::badPath;
    }
    if (info.isDir()) {
        return CFileException::accessDenied;
    }
    if (!info.exists()) {
        if (!writing) {
            return CFileException::fileNotFound;
        }
        return info.dir().exists() ? CFileException::accessDenied : CFileException::badPath;
    }
    if (writing ? isReadOnly(info) : !info.isReadable()) {
        return CFileException::accessDenied;
    }
    return CFileException::genericException;
}

// Qt truncates a file opened write-only, Win32 does not: writing opens read-write and CFile itself
// refuses what the mode does not allow.
QIODevice::OpenMode qtMode(unsigned int flags)
{
    // The low two bits hold the access mode. For example, modeReadWrite | modeCreate is 0x1002:
    // the mask leaves 2, so the file opens read-write and truncated. Adding modeNoTruncate
    // (0x3002) keeps the contents, and without modeCreate a missing file is an error.
    if ((flags & 3u) == CFile::modeRead) {
        return QIODevice::ReadOnly;
    }
    QIODevice::OpenMode mode = QIODevice::ReadWrite;
    if ((flags & CFile::modeCreate) == 0) {
        mode |= QIODevice::ExistingOnly;
    } else if ((flags & CFile::modeNoTruncate) == 0) {
        mode |= QIODevice::Truncate;
    }
    return mode;
}

} // namespace

CFile::CFile() : d(std::make_unique<Impl>()) {}

CFile::CFile(const char* lpszFileName, unsigned int nOpenFlags) : CFile()
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error)) {
        throw error;
    }
}

CFile::~CFile()
{
    // After a failed open or an earlier Close there is nothing to finish. Virtual calls made from
    // here reach CFile's own versions, not those of a derived class.
    if (!IsOpen()) {
        return;
    }
    if (std::uncaught_exceptions() > m_unwindingAtOpen) {
        Abort();
        return;
    }
    try {
        Close();
    } catch (const CFileException&) {
        // A destructor cannot report; the target file stays as it was.
    }
}

BOOL CFile::Open(const char* lpszFileName, unsigned int nOpenFlags, CFileException* pError)
{
    // Reusing an object drops whatever it had open; a new file not yet closed is discarded, not
    // committed.
    Abort();
    m_strFileName = CString(lpszFileName != nullptr ? lpszFileName : "");
    // The baseline for the destructor. A file opened during cleanup while an exception is already
    // in flight starts at 1, so only a further exception makes the destructor discard it.
    m_unwindingAtOpen = std::uncaught_exceptions();
    const QString path = toPath(lpszFileName);
    const bool writing = (nOpenFlags & 3u) != 0;
    d->flags = nOpenFlags;
    // A new file written from the start goes through a temporary file; updates in place cannot.
    d->saving = (nOpenFlags & 3u) == modeWrite && (nOpenFlags & modeCreate) != 0 &&
                (nOpenFlags & modeNoTruncate) == 0;
    bool opened = false;
    // modeWrite | modeCreate (0x1001) takes this branch. modeReadWrite | modeCreate (0x1002) opens
    // the target in place, so its old contents are gone even if the writing is later aborted.
    if (d->saving) {
        // Win32 refuses to overwrite a read-only file; a rename over it must refuse as well.
        const QFileInfo info(path);
        if (!path.isEmpty() && !info.isDir() && !isReadOnly(info)) {
            d->file = std::make_unique<QSaveFile>(path);
            opened = d->file->open(QIODevice::WriteOnly);
        }
    } else {
        const QFileInfo info(path);
        d->file = std::make_unique<QFile>(path);
        opened = !path.isEmpty() && !info.isDir() && !(writing && isReadOnly(info)) &&
                 d->file->open(qtMode(nOpenFlags));
    }
    if (opened) {
        return TRUE;
    }
    // Leaves the object closed after a failure, but m_strFileName keeps the name for the error.
    d->file.reset();
    if (pError != nullptr) {
        *pError = CFileException(openFailureCause(path, writing), m_strFileName);
    }
    return FALSE;
}

BOOL CFile::IsOpen() const
{
    return d->file != nullptr && d->file->isOpen() ? TRUE : FALSE;
}

QFileDevice& CFile::device() const
{
    if (!IsOpen()) {
        fail(CFileException::invalidFile);
    }
    return *d->file;
}

void CFile::fail(int cause) const
{
    AfxThrowFileException(cause, m_strFileName);
}

void CFile::Close()
{
    if (d->file == nullptr) {
        return;
    }
    // Ownership moves out first, so the object counts as closed even when the commit below raises,
    // and the destructor will not try again.
    std::unique_ptr<QFileDevice> file = std::move(d->file);
    if (d->saving) {
        // Only commit puts the temporary file in the target's place; a QSaveFile destroyed without
        // it leaves the target alone.
        if (!static_cast<QSaveFile&>(*file).commit()) {
            fail(openFailureCause(file->fileName(), true) == CFileException::accessDenied
                     ? CFileException::accessDenied
                     : CFileException::hardIO);
        }
        return;
    }
    file->close();
}

void CFile::Abort()
{
    // Only a file going through the temporary can be undone. For a file opened in place this
    // merely closes it, and what was written stays.
    if (d->file != nullptr && d->saving) {
        static_cast<QSaveFile&>(*d->file).cancelWriting();
    }
    d->file.reset();
}

unsigned int CFile::Read(void* lpBuf, unsigned int nCount)
{
    QFileDevice& file = device();
    // Needed because qtMode opens write-only files read-write, so Qt itself would allow the read.
    if ((d->flags & 3u) == modeWrite) {
        fail(CFileException::accessDenied);
    }
    // At the end of the file n is smaller than nCount, or 0, and that is no error here; EnsureRead
    // turns it into endOfFile.
    const qint64 n = file.read(static_cast<char*>(lpBuf), nCount);
    if (n < 0) {
        fail(CFileException::hardIO);
    }
    return static_cast<unsigned int>(n);
}

void CFile::EnsureRead(void* lpBuf, unsigned int nCount)
{
    if (Read(lpBuf, nCount) != nCount) {
        fail(CFileException::endOfFile);
    }
}

void CFile::Write(const void* lpBuf, unsigned int nCount)
{
    QFileDevice& file = device();
    if ((d->flags & 3u) == modeRead) {
        fail(CFileException::accessDenied);
    }
    // A short write counts as a failure too; only Qt's ResourceError is reported as diskFull.
    if (file.write(static_cast<const char*>(lpBuf), nCount) != static_cast<qint64>(nCount)) {
        fail(file.error() == QFileDevice::ResourceError ? CFileException::diskFull : CFileException::hardIO);
    }
}

void CFile::Flush()
{
    if (!device().flush()) {
        fail(CFileException::hardIO);
    }
}

std::uint64_t CFile::Seek(std::int64_t lOff, unsigned int nFrom)
{
    QFileDevice& file = device();
    // Any nFrom other than current or end counts from the beginning. In a file of 100 bytes, -10
    // from the end gives 90, while -101 gives -1 and raises badSeek.
    std::int64_t base = 0;
    if (nFrom == current) {
        base = file.pos();
    } else if (nFrom == end) {
        base = file.size();
    }
    const std::int64_t target = base + lOff;
    if (target < 0 || !file.seek(target)) {
        fail(CFileException::badSeek);
    }
    return static_cast<std::uint64_t>(target);
}

std::uint64_t CFile::GetPosition() const
{
    return static_cast<std::uint64_t>(device().pos());
}

std::uint64_t CFile::GetLength() const
{
    return static_cast<std::uint64_t>(device().size());
}

void CFile::SetLength(std::uint64_t dwNewLen)
{
    // A file being written through the temporary cannot be resized; the call raises hardIO before
    // the device is touched.
    if (d->saving || !device().resize(static_cast<qint64>(dwNewLen))) {
        fail(CFileException::hardIO);
    }
}

CString CFile::GetFileName() const
{
    return CString(QFileInfo(m_strFileName.toQString()).fileName());
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    // Looks at the path on disk, not at the open device: while a new file is being saved, this
    // describes the old target, or gives FALSE if there was none.
    return GetStatus(m_strFileName.GetString(), rStatus);
}

BOOL CFile::GetStatus(const char* lpszFileName, CFileStatus& rStatus)
{
    const QFileInfo info(toPath(lpszFileName));
    if (!info.exists()) {
        return FALSE;
    }
    rStatus.m_size = info.isDir() ? 0 : static_cast<std::uint64_t>(info.size());
    rStatus.m_attribute = CFileStatus::normal;
    if (info.isDir()) {
        rStatus.m_attribute |= CFileStatus::directory;
    }
    if (isReadOnly(info)) {
        rStatus.m_attribute |= CFileStatus::readOnly;
    }
    rStatus.m_szFullName = CString(info.absoluteFilePath());
    return TRUE;
}

void CFile::SetStatus(const char* lpszFileName, const CFileStatus& status)
{
    const QString path = toPath(lpszFileName);
    QFile file(path);
    if (!file.exists()) {
        AfxThrowFileException(CFileException::fileNotFound, CString(lpszFileName));
    }
    // Setting read-only takes write permission from everyone, but clearing it gives it back only
    // to the owner and the current user. Group and others do not regain what they had.
    constexpr QFileDevice::Permissions kWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QFileDevice::Permissions permissions = file.permissions();
    if ((status.m_attribute & CFileStatus::readOnly) != 0) {
        permissions &= ~kWrite;
    } else {
        permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    }
    if (!file.setPermissions(permissions)) {
        AfxThrowFileException(CFileException::accessDenied, CString(lpszFileName));
    }
}

void CFile::Remove(const char* lpszFileName)
{
    const QString path = toPath(lpszFileName);
    if (!QFile::remove(path)) {
        // The cause is judged after the failure: a path that still exists could not be removed,
        // otherwise it was not there.
        AfxThrowFileException(QFileInfo::exists(path) ? CFileException::accessDenied
                                                      : CFileException::fileNotFound,
                              CString(lpszFileName));
    }
}

void CFile::Rename(const char* lpszOldName, const char* lpszNewName)
{
    const QString from = toPath(lpszOldName);
    const QString to = toPath(lpszNewName);
    if (!QFileInfo::exists(from)) {
        AfxThrowFileException(CFileException::fileNotFound, CString(lpszOldName));
    }
    // Win32 does not rename over an existing file.
    if (QFileInfo::exists(to) || !QFile::rename(from, to)) {
        AfxThrowFileException(CFileException::accessDenied, CString(lpszOldName));
    }
}
