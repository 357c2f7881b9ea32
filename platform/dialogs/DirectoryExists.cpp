/*
 * Answers false for an empty path without asking the file system.
 */
#include <QFileInfo>
#include <dialogs/DirectoryExists.h>

bool DirectoryExists(const CString& path)
{
    return !path.IsEmpty() && QFileInfo(path.toQString()).isDir();
}
