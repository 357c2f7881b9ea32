// The names of the archive files that carry copied project objects: node$project$object part, the object
// part and its extension chosen by the object's kind. Other windows find the kind and the object from the
// name, so the form is a contract. The name is one path component only once the private folder has made
// it one (kw::clipboard::MakePrivateTempFilePath).
#pragma once

#include <base/data/Ids.h>
#include <framework/core/CString.h>

// One copied object, as the table's selection gives it.
struct CopyItemInfo
{
    IDENT id = 0;
    int objectKind = 0; // the source table's view type (results for peaks)
    int subType = 0;    // method type, filtered view type or custom-field kind
    CString qualifier;
    CString name;
    CString secondKey;
    CString project;
    int copyKind = 0;
};

namespace ArchiveFileName {

// Keeps the characters an object name may hold in a file name: letters, digits and '_'.
CString StripInvalidNameChars(const CString& text);
// The extension of a method type or of a view filter's filtered view type; empty for the others.
CString MethodExtension(int methodType);
CString ViewFilterExtension(int viewType);
// The object part of the name; empty for a kind that is not archived.
CString ObjectPart(const CopyItemInfo& item);
// service node + "$" + project (backslashes as "$") + "$" + object part.
CString FileName(const CString& serviceNode, const CopyItemInfo& item);
// Whether a dropped or pasted path names an archive that can be pasted, by its file name's extension.
bool IsPastable(const CString& path);
// The origin written beside a pasted path: for copy-to-project data "node$project" (or "node"), else "".
CString Origin(const CString& path, bool copyToProject);
// An origin's node and project; an origin without "$" is a project of `serviceNode`.
void SplitOrigin(const CString& origin, const CString& serviceNode, CString& node, CString& project);
// Whether an archive of `origin` would go back into `target` on `serviceNode` (compared without case).
bool IsOwnProject(const CString& origin, const CString& target, const CString& serviceNode);

} // namespace ArchiveFileName
