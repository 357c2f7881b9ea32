// Writes the archive files of copied objects, one per object, into a folder of this render's own inside the
// process's private folder, as the clipboard, a drop or copy to project asks for them; or lists the names
// they have there without writing. Archives keep the names other windows read, and a later copy of the same
// object (a copy to project after a clipboard copy) writes and deletes its own file, not the one the
// clipboard still hands out. Only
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
    // Every call of one render names the same paths.
    int Write(const std::vector<CopyItemInfo>& items, bool writeArchives, Files& out);
    // Deletes the listed archives that lie in the private folder, and their render's folder once empty.
    static void Delete(const Files& files);
    // Whether the path is a file this program wrote into its private folder.
    static bool IsOwnArchive(const CString& path);

private:
    int writeOne(const CopyItemInfo& item, const CString& path);
    CString m_folder; // made by the first call that needs it
};
