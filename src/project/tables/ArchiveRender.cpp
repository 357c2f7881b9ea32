#include "ArchiveRender.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <interchange/ArchiveCollection.h>
#include <resources/copypaste_ids.h>
#include <unistd.h>

namespace {

// Collects the object by its table's copy kind; a kind without objects leaves the archive empty.
void collectArchiveObject(ArchiveCollection& archive, const CopyItemInfo& item)
{
    switch (item.copyKind) {
    case ArchiveCollection::Channel:
    case ArchiveCollection::Method:
    case ArchiveCollection::ValidationResult:
    case ArchiveCollection::ValidationStudy:
        archive.Collect(item.copyKind, item.id, &item.project);
        break;
    case ArchiveCollection::Injection:
        archive.CollectAllChromsOfAnInjection(item.id, item.project);
        break;
    case ArchiveCollection::SampleSet:
        archive.CollectAllChromsOfASampleSet(item.id, item.project);
        break;
    case ArchiveCollection::ViewFilterObject:
        archive.CollectViewFilter(item.subType, item.name, item.project, item.secondKey);
        break;
    case ArchiveCollection::ResultSet:
        archive.CollectAllResultsOfAResultSet(item.id, item.project);
        break;
    case ArchiveCollection::Result:
        archive.CollectAllPeaksAndCurvesOfAResult(item.id, item.project);
        break;
    case ArchiveCollection::CustomField:
        archive.CollectCustomField(item.subType, item.id, item.project);
        break;
    default:
        break; // an empty archive
    }
}

} // namespace

QString ArchiveRender::PrivateFolder()
{
    const QString path = QDir::tempPath() + QStringLiteral("/kestrawn-archives-%1").arg(::getuid());
    QDir().mkpath(path);
    const QFileInfo info(path);
    // A folder another account made or pointed elsewhere is not ours to write into.
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
        return QString();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

int ArchiveRender::Write(const std::vector<CopyItemInfo>& items, bool writeArchives, Files& out)
{
    out = {};
    if (folder.isEmpty())
        return 0;
    int result = 1;
    for (const CopyItemInfo& item : items) {
        const CString path(folder + u'/' + ArchiveFileName::FileName(serviceNode, item).toQString());
        if (writeArchives) {
            if (cancelled()) {
                Delete(out);
                out = {};
                return 1;
            }
            if (!enterProject(item.project))
                continue;
            const int written = writeOne(item, path);
            leaveProject();
            if (written != 0) {
                warn(IDS_COPY_ARCHIVE_FAILED, path);
                result = 0;
                continue;
            }
        }
        out.paths.push_back(path);
        out.projects.push_back(item.project);
    }
    return result;
}

int ArchiveRender::writeOne(const CopyItemInfo& item, const CString& path)
{
    // An archive of an earlier copy under the same name is ours to replace.
    QFile::remove(path.toQString());
    progress(path);
    ArchiveCollection archive;
    archive.copyToProject = forCopyToProject;
    deepCopy ? archive.SetDeepCopyFlag() : archive.ResetDeepCopyFlag();
    if (const int rc = archive.OpenForWrite(path))
        return rc;
    collectArchiveObject(archive, item);
    archive.WriteCollectedObjects();
    return archive.CloseWrite();
}

void ArchiveRender::Delete(const Files& files) const
{
    for (const CString& path : files.paths) {
        const QFileInfo file(path.toQString());
        if (file.isFile() && !file.isSymLink() &&
            QDir(file.absolutePath()).canonicalPath() == QDir(folder).canonicalPath())
            QFile::remove(file.absoluteFilePath());
    }
}
