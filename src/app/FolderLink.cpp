/*
 * Finds a link by walking the list in index order, where a null entry ends the search just as an
 * empty link does.
 */
#include "FolderLink.h"

IMPLEMENT_DYNCREATE(FolderLink, CObject)

FolderLink* FolderLinks::FindByCommand(int command) const
{
    for (int i = 0; i < GetSize(); ++i) {
        FolderLink* link = GetAt(i);
        if (link == nullptr || link->IsEmpty()) {
            break;
        }
        if (link->command == command) {
            return link;
        }
    }
    return nullptr;
}
