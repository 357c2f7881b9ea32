/*
 * Gives each copied item a path in one folder and, if asked, writes its archive there, entering
 * the item's project before and leaving it after. Write first settles the folder, then for each
 * item the path, the cancel test, the project and the writing, and lists the path last. Delete
 * removes listed files, with IsOwnArchive deciding for each whether it may go. The folder name is
 * kept in the object, so calls that belong together must use the same instance.
 */
#include "ArchiveRender.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <framework/ui/clipboard/PrivateTempFolder.h>
#include <interchange/ArchiveCollection.h>
#include <resources/copypaste_ids.h>

namespace {

// Collects the object by its table's copy kind; a kind without objects leaves the archive empty.
void collectArchiveObject(ArchiveCollection& archive, const CopyItemInfo& item)
{
    // The copy kind selects the collecting call, while the file name is chosen by the object kind,
    // so a new sort of object needs an entry in both places.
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

bool ArchiveRender::IsOwnArchive(const CString& path)
{
    const QFileInfo file(path.toQString());
    const QString folder = kw::clipboard::PrivateTempFolder().toQString();
    // An empty path means the current directory to QDir, so without this test files in the working
    // directory would pass as the program's own.
    if (folder.isEmpty() || !file.isFile() || file.isSymLink())
        return false;
    const QString own = QDir(folder).canonicalPath();
    // At most one step up is tried. With the private folder /t/k, both /t/k/a.MCH and /t/k/r/a.MCH
    // are accepted, but /t/k/r/s/a.MCH is not.
    QDir holder(file.absolutePath());
    if (holder.canonicalPath() == own)
        return true;
    // A render's own folder, directly inside the private folder.
    return !QFileInfo(file.absolutePath()).isSymLink() && holder.cdUp() && holder.canonicalPath() == own;
}

int ArchiveRender::Write(const std::vector<CopyItemInfo>& items, bool writeArchives, Files& out)
{
    // The caller's list is emptied first, so paths from an earlier call do not mix with these or
    // get deleted by a cancel.
    out = {};
    int result = 1;
    if (m_folder.IsEmpty())
        m_folder = kw::clipboard::MakePrivateTempSubfolder();
    else if (writeArchives)
        QDir().mkdir(m_folder.toQString()); // gone with the files of a cancelled write; the name stays ours
    for (const CopyItemInfo& item : items) {
        CString path;
        if (!kw::clipboard::MakePrivateTempFilePathIn(m_folder, ArchiveFileName::FileName(serviceNode, item),
                                                      path)) {
            // Without the folder nothing can be handed on: what was written goes.
            Delete(out);
            out = {};
            return 0;
        }
        if (writeArchives) {
            // Asked before each object, so a cancel during a write takes effect once that archive
            // is finished. A cancel after the last object has no effect here.
            if (cancelled()) {
                Delete(out);
                out = {};
                return 1;
            }
            // A refused project leaves the item out of the list but does not turn the result to 0.
            if (!enterProject(item.project))
                continue;
            const int written = writeOne(item, path);
            // Comes before the result is looked at, so a failed write also returns to the window's
            // project.
            leaveProject();
            if (written != 0) {
                warn(IDS_COPY_ARCHIVE_FAILED, path);
                result = 0;
                continue;
            }
        }
        // Both lists grow together, so the same index names an archive and its project. A call
        // that only lists names comes straight here.
        out.paths.push_back(path);
        out.projects.push_back(item.project);
    }
    return result;
}

int ArchiveRender::writeOne(const CopyItemInfo& item, const CString& path)
{
    // An archive this render wrote before is replaced.
    QFile::remove(path.toQString());
    progress(path);
    ArchiveCollection archive;
    archive.copyToProject = forCopyToProject;
    deepCopy ? archive.SetDeepCopyFlag() : archive.ResetDeepCopyFlag();
    // A non-zero code ends the write before anything is collected, and Write turns it into a
    // warning and a result of 0.
    if (const int rc = archive.OpenForWrite(path))
        return rc;
    collectArchiveObject(archive, item);
    archive.WriteCollectedObjects();
    return archive.CloseWrite();
}

void ArchiveRender::Delete(const Files& files)
{
    const QString privateFolder = QDir(kw::clipboard::PrivateTempFolder().toQString()).canonicalPath();
    for (const CString& path : files.paths) {
        // A file that is already gone fails this test too, and its folder is then left alone.
        if (!IsOwnArchive(path))
            continue;
        const QFileInfo file(path.toQString());
        // With two files in one render folder, the first rmdir fails because the second file is
        // still there, and the next one succeeds. The private folder itself is excluded, so it
        // stays even when empty.
        const QString holder = file.absolutePath();
        QFile::remove(file.absoluteFilePath());
        // rmdir leaves a folder that still holds files of the same render.
        if (QDir(holder).canonicalPath() != privateFolder)
            QDir().rmdir(holder);
    }
}
