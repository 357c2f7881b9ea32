/*
 * Turns a copied item into an archive name joined by dollar signs, and reads such names back from
 * paths. FileName puts node and project in front of whatever ObjectPart chooses for the kind; when
 * a file is pasted, Origin cuts that front part off the path, and IsOwnProject splits it through
 * SplitOrigin to see whether the data would return to its source. The functions share constant
 * tables but no changing state, so they can be called in any order.
 */
#include "ArchiveFileName.h"

#include <QFileInfo>
#include <base/ui/MEdit.h>

namespace ArchiveFileName {

namespace {

// Letters, digits, '_' and letters beyond ASCII.
constexpr UINT kQualifierCharMask = 0x607;

struct KindExtension
{
    int kind;
    const char* extension;
};

constexpr KindExtension kMethodExtensions[] = {
    {1, ".MIN"}, {2, ".MPR"}, {3, ".MRP"},  {4, ".MMS"},  {5, ".MSM"},  {6, ".MSW"},
    {7, ".MSL"}, {8, ".MAS"}, {12, ".MEX"}, {13, ".MVL"}, {14, ".MTN"}, {15, ".MCL"},
};
constexpr KindExtension kViewFilterExtensions[] = {
    {2, ".MFC"},  {3, ".MFM"},  {5, ".MFR"},  {7, ".MFL"},  {9, ".MFD"},  {11, ".MFI"}, {12, ".MFS"},
    {13, ".MFT"}, {19, ".MFV"}, {20, ".MFP"}, {21, ".MFF"}, {22, ".MFA"}, {33, ".MFG"}, {34, ".MFO"},
};
// The archives a paste accepts: all but the LC and MWD curves'.
constexpr const char* kPastableExtensions[] = {
    ".MSS", ".MVS", ".MIJ", ".MCH", ".MIN", ".MPR", ".MSM", ".MSL", ".MAS", ".MVL", ".MSW", ".MRP",
    ".MMS", ".MEX", ".MTN", ".MCL", ".MFS", ".MFI", ".MFC", ".MFM", ".MFT", ".MFR", ".MFL", ".MFD",
    ".MFV", ".MFA", ".MFG", ".MRE", ".MVR", ".MRS", ".MCF", ".MFF", ".MFP", ".MFO",
};

// The array size is deduced, so a row added to either table is searched without another change
// here. The first matching row wins, and a kind without a row gives an empty string, which leaves
// a name it is appended to unchanged.
template <size_t N> CString extensionOf(const KindExtension (&table)[N], int kind)
{
    for (const KindExtension& each : table)
        if (each.kind == kind)
            return CString(each.extension);
    return CString();
}

CString numbered(const CString& id, const char* extension)
{
    return id + CString(extension);
}

} // namespace

CString StripInvalidNameChars(const CString& text)
{
    QString out;
    // Walks whole code points, not UTF-16 units, so a letter outside the basic plane is tested as
    // one value instead of two surrogates. Rejected characters leave no gap: "A-1" becomes "A1".
    for (const uint ch : text.toQString().toUcs4())
        if (MEdit::IsValidChar(ch, kQualifierCharMask))
            out.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1));
    return CString(out);
}

CString MethodExtension(int methodType)
{
    return extensionOf(kMethodExtensions, methodType);
}

CString ViewFilterExtension(int viewType)
{
    return extensionOf(kViewFilterExtensions, viewType);
}

CString ObjectPart(const CopyItemInfo& item)
{
    // The id is narrowed to a signed 32-bit number before it is printed, so the bits 0xFFFFFFFF
    // are written as -1.
    const CString id(QString::number(qint64(qint32(item.id))));
    const CString& name = item.name;
    const CString qualifier = StripInvalidNameChars(item.qualifier);
    switch (item.objectKind) {
    case 2:
        return numbered(id, ".MCH");
    case 3:
        // The name alone identifies a method here, without an id. A subtype missing from the table
        // leaves the bare name.
        return name + MethodExtension(item.subType);
    case 5:
        return numbered(id, ".MRE");
    case 7:
        return numbered(id, ".MLC");
    case 9:
        return numbered(id, ".MMW");
    case 11:
        return numbered(id, ".MIJ");
    case 12:
        // The qualifier follows the name without a separator, and the id keeps apart objects whose
        // cleaned qualifiers are equal. Name "S", qualifier "A-1" and id 7 give "SA1_7.MSS".
        return name + qualifier + CString("_") + numbered(id, ".MSS");
    case 13:
        return name + qualifier + CString("_") + numbered(id, ".MRS");
    case 19:
        return name + ViewFilterExtension(item.subType);
    case 21:
        return name + CString("_") + numbered(id, ".MCF");
    case 37:
        return name + CString("_") + numbered(id, ".MVR");
    case 38:
        return name + qualifier + CString("_") + numbered(id, ".MVS");
    default:
        return CString();
    }
}

CString FileName(const CString& serviceNode, const CopyItemInfo& item)
{
    QString project = item.project.toQString();
    // Origin takes a backslash for a folder boundary, so one left in the project would cut the
    // node off when the name is read back.
    project.replace(u'\\', u'$');
    return serviceNode + CString("$") + CString(project) + CString("$") + ObjectPart(item);
}

bool IsPastable(const CString& path)
{
    // The file name's extension decides: a folder named like an archive does not make its files one.
    const QString name = QFileInfo(path.toQString()).fileName().toUpper();
    // The name was put in upper case above, so a new table entry must be in upper case too or it
    // will not match.
    for (const char* extension : kPastableExtensions)
        if (name.endsWith(QLatin1String(extension)))
            return true;
    return false;
}

CString Origin(const CString& path, bool copyToProject)
{
    if (!copyToProject)
        return CString();
    QString name = path.toQString();
    // When a separator is missing, lastIndexOf gives -1 and the cut starts at 0, which keeps the
    // whole text. The two cuts together handle either kind of slash.
    name = name.mid(int(name.lastIndexOf(u'\\')) + 1);
    name = name.mid(int(name.lastIndexOf(u'/')) + 1);
    const qsizetype first = name.indexOf(u'$');
    if (first < 0)
        return CString();
    const qsizetype second = name.indexOf(u'$', first + 1);
    // "N$P$5.MCH" has a second dollar sign and gives "N$P"; "N$5.MCH" has only one and gives "N".
    return CString(name.left(second < 0 ? first : second));
}

void SplitOrigin(const CString& origin, const CString& serviceNode, CString& node, CString& project)
{
    const QString text = origin.toQString();
    const qsizetype dollar = text.indexOf(u'$');
    if (dollar < 0) {
        node = serviceNode;
        project = origin;
        return;
    }
    // Only the first dollar sign divides, so "N$P$Q" gives node "N" and project "P$Q".
    node = CString(text.left(dollar));
    project = CString(text.mid(dollar + 1));
}

bool IsOwnProject(const CString& origin, const CString& target, const CString& serviceNode)
{
    CString node;
    CString project;
    SplitOrigin(origin, serviceNode, node, project);
    // An empty project is not a match, so the empty origin of data that is not copied to a project
    // does not block a paste, even when the target is empty too.
    return !project.IsEmpty() && project.toQString().compare(target.toQString(), Qt::CaseInsensitive) == 0 &&
           node.toQString().compare(serviceNode.toQString(), Qt::CaseInsensitive) == 0;
}

} // namespace ArchiveFileName
