// Writes the archive files of copied objects, one per object, into the process's private folder, as the
// clipboard, a drop or copy to project asks for them; or lists the names they have without writing. Only
// archives written whole are listed; a cancel deletes what was written; the project the window works in
// is entered again after every object, whatever happened to it.
#pragma once

#include "ArchiveFileName.h"

#include <QString>
#include <functional>
#include <vector>

class ArchiveRender
{
public:
    // The archives of one render: their paths and the project of each, in item order.
    struct Files
    {
        std::vector<CString> paths;
        std::vector<CString> projects;
    };

    CString serviceNode;
    bool deepCopy = false;
    bool forCopyToProject = false;
    // Enters the object's project; false when the user may not copy from it (the caller has said why).
    std::function<bool(const CString& project)> enterProject;
    // Back to the project (or family level) the window works in.
    std::function<void()> leaveProject;
    std::function<bool()> cancelled = [] { return false; };
    // The archive being written, for the progress dialog; the data source gives an empty path once the
    // writing is over.
    std::function<void(const CString& path)> progress = [](const CString&) {};
    // An archive that could not be written.
    std::function<void(int messageId, const CString& path)> warn;

    // Lists the archive of every item, writing it first when `writeArchives` is set. 1 when every object
    // went well (also after a cancel, which lists nothing), 0 when an archive failed (it is not listed).
    int Write(const std::vector<CopyItemInfo>& items, bool writeArchives, Files& out);
    // Deletes the listed archives that lie in the private folder.
    static void Delete(const Files& files);
    // Whether the path is a file of the private folder, which this program wrote.
    static bool IsOwnArchive(const CString& path);

private:
    int writeOne(const CopyItemInfo& item, const CString& path);
};
