// Formats registered by name, the MIME types they travel as, and the plain data of the clipboard:
// memory blocks, shared files, file lists and the private folder for files handed to other programs.
#include "TestPayload.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <cstring>
#include <framework/ui/clipboard/CSharedFile.h>
#include <framework/ui/clipboard/ClipboardFormats.h>
#include <framework/ui/clipboard/DropFiles.h>
#include <framework/ui/clipboard/PrivateTempFolder.h>
#include <gtest/gtest.h>
#include <set>

using namespace kw::clipboard;

namespace {

// The names must differ from each other, as the first test compares the number of distinct formats
// with the size of this array. Each must also fit its 64-byte buffer with a terminator.
const char* const kRegisteredNames[] = {"Annotation Obj List",
                                        "DrawDef List",
                                        "Report Group List",
                                        "Rpt Grp Order List",
                                        "Rpt Grp Legend List",
                                        "Rpt Grp Column List",
                                        "Rpt Grp Column Summary List",
                                        "Clipboard ID List",
                                        "Clipboard ID Date List",
                                        "Clipboard ID List Set",
                                        "Table Rows",
                                        "Table Columns",
                                        "Row Contents",
                                        "Rich Text Format",
                                        "Library List",
                                        "Spectra List",
                                        "Copy to Project",
                                        "Sample Set Line List",
                                        "Wk1",
                                        "Clipboard ViewFilter",
                                        "Clipboard FieldDef"};

} // namespace

// Checks the whole circle for each name: name to number, number to MIME type, and the type back to
// both. The sets then show that no two names share a number or a type.
TEST(ClipboardFormats, EveryRegisteredNameHasOneNumberAndItsOwnReversibleMimeType)
{
    std::set<CLIPFORMAT> numbers;
    std::set<QString> mimeTypes;
    for (const char* name : kRegisteredNames) {
        const CLIPFORMAT format = RegisterClipboardFormat(name);
        // Registered formats start at 0xC000, which keeps them apart from the predefined CF_
        // numbers.
        EXPECT_GE(format, 0xC000) << name;
        EXPECT_EQ(RegisterClipboardFormat(name), format) << name;
        numbers.insert(format);
        const QStringList types = MimeTypesOf(format);
        // This has to be an ASSERT, as front() on an empty list is undefined.
        ASSERT_EQ(types.size(), 1) << name;
        EXPECT_TRUE(types.front().startsWith("application/x-kestrawn-")) << name;
        mimeTypes.insert(types.front());
        EXPECT_EQ(NameOfMimeType(types.front()), CString(name));
        EXPECT_EQ(FormatOfMimeType(types.front()), format) << name;
        char buffer[64];
        // The returned length leaves out the terminator, although the buffer receives one.
        EXPECT_EQ(GetClipboardFormatName(format, buffer, sizeof buffer), static_cast<int>(std::strlen(name)));
        EXPECT_STREQ(buffer, name);
    }
    // A set drops duplicates, so a collision between two names would make it smaller than the
    // array.
    EXPECT_EQ(numbers.size(), std::size(kRegisteredNames));
    EXPECT_EQ(mimeTypes.size(), std::size(kRegisteredNames));
    EXPECT_EQ(MimeTypeOfName("Clipboard ID List"), "application/x-kestrawn-Clipboard-ID-List");
    EXPECT_EQ(RegisterClipboardFormat(""), 0);
}

// The first list round-trips characters that cannot stand in a MIME type as they are, or that the
// encoding uses itself, such as '-' and '_'. The second holds types that must decode to nothing.
// "Table Rows" travels as Table-Rows, so the spelling Table_20Rows is refused, which leaves each
// name exactly one type.
TEST(ClipboardFormats, NamesWithOtherCharactersRoundTripAndForeignTypesCarryNothing)
{
    for (const char* name : {"a-b_c.d", "Grün/Ä 1", "x%y"}) {
        const QString mime = MimeTypeOfName(name);
        // Only the part after the prefix is checked, since the prefix has a slash of its own.
        for (QChar c : mime.mid(QStringLiteral("application/x-kestrawn-").size()))
            EXPECT_TRUE(c.isLetterOrNumber() || c == '-' || c == '_') << mime.toStdString();
        EXPECT_EQ(NameOfMimeType(mime), CString(name)) << mime.toStdString();
    }
    // Another spelling of a name, or a type of another program, is not one of ours.
    for (const char* mime :
         {"application/x-kestrawn-Table_20Rows", "application/x-kestrawn-a_2", "application/x-kestrawn-a_zz",
          "application/x-kestrawn-", "application/x-other-Table-Rows", "text/html"})
        EXPECT_EQ(NameOfMimeType(mime), CString()) << mime;
    // Names only another program registered get no number here.
    EXPECT_EQ(FormatOfMimeType(MimeTypeOfName("Never Registered Here")), 0);
}

// The mapping is not one to one. CF_TEXT and CF_UNICODETEXT offer the same types, so the way back
// has to pick one, and text/plain comes back as CF_UNICODETEXT. CF_METAFILEPICT has no type at
// all.
TEST(ClipboardFormats, StandardFormatsTravelAsTheTypesOtherProgramsRead)
{
    EXPECT_EQ(MimeTypesOf(CF_TEXT), (QStringList{"text/plain;charset=utf-8", "text/plain"}));
    EXPECT_EQ(MimeTypesOf(CF_UNICODETEXT), MimeTypesOf(CF_TEXT));
    EXPECT_EQ(MimeTypesOf(CF_HDROP), QStringList{"text/uri-list"});
    EXPECT_EQ(MimeTypesOf(CF_ENHMETAFILE), (QStringList{"image/x-emf", "image/svg+xml"}));
    EXPECT_EQ(MimeTypesOf(CF_BITMAP), QStringList{"image/png"});
    EXPECT_TRUE(MimeTypesOf(CF_METAFILEPICT).isEmpty());
    EXPECT_EQ(FormatOfMimeType("text/uri-list"), CF_HDROP);
    EXPECT_EQ(FormatOfMimeType("text/plain"), CF_UNICODETEXT);
}

TEST(SharedFile, ArchiveStoredIntoABlockLoadsBackFromIt)
{
    CSharedFile out(GMEM_MOVEABLE, 4096);
    {
        // The inner scope ends the archive before Detach takes the block away from the file it
        // writes to.
        CArchive ar(&out, CArchive::store, 4096);
        const cliptest::IdList ids = cliptest::sampleIds();
        ar.WriteObject(&ids);
        ar.Close();
    }
    // After Detach the block belongs to the test, which has to free it, and the file is empty.
    HGLOBAL block = out.Detach();
    EXPECT_EQ(out.GetLength(), 0u);
    ASSERT_GT(GlobalSize(block), 0u);

    CSharedFile in;
    in.SetHandle(block, false);
    // The block is freed before anything is loaded, so the file must not depend on the caller's
    // block once SetHandle has returned.
    GlobalFree(block);
    EXPECT_EQ(cliptest::loadIds(in), cliptest::sampleIds());
}

TEST(DropFiles, ListsRoundTripAndBrokenListsYieldOnlyWhatIsComplete)
{
    const std::vector<CString> paths = {"/tmp/a b.MSS", "/tmp/Grün$P$12.MRE"};
    HGLOBAL block = BuildDropFiles(paths);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(ReadDropFiles(block), paths);
    // Index 0xFFFFFFFF asks for the number of paths instead of a path.
    EXPECT_EQ(DragQueryFile(block, 0xFFFFFFFFu, nullptr, 0), 2u);
    char shortBuffer[6];
    // Without a buffer the call answers the length of the path, not counting a terminator.
    EXPECT_EQ(DragQueryFile(block, 1, nullptr, 0), static_cast<unsigned>(paths[1].GetLength()));
    // Six bytes take five characters and the terminator, so a long path is cut and still ends
    // properly.
    EXPECT_EQ(DragQueryFile(block, 1, shortBuffer, sizeof shortBuffer), 5u);
    EXPECT_STREQ(shortBuffer, "/tmp/");

    // The last path loses its terminator: only the first one is read.
    GlobalReAlloc(block, GlobalSize(block) - 6, 0);
    EXPECT_EQ(ReadDropFiles(block), std::vector<CString>{paths[0]});
    // An offset outside the block, and a block shorter than its header, yield nothing.
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    // An offset this close to the top would wrap in a careless 32-bit sum: 0xFFFFFFF0 plus 0x10 is
    // 0, which would look as if it lay inside the block.
    header->pFiles = 0xFFFFFFF0u;
    EXPECT_TRUE(ReadDropFiles(block).empty());
    // Seven bytes do not hold the header, so its later fields must not be read.
    GlobalReAlloc(block, 7, 0);
    EXPECT_TRUE(ReadDropFiles(block).empty());
    GlobalFree(block);

    // Narrow lists are read too.
    const char narrow[] = "\x14\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0/x/one\0/x/two\0";
    // The list starts at offset 0x14, right behind the 20-byte header, whose other fields are zero
    // and so mark narrow text. sizeof counts the literal's own NUL too, and that is the second NUL
    // which ends the list.
    HGLOBAL narrowBlock = GlobalFromBytes(narrow, sizeof narrow);
    EXPECT_EQ(ReadDropFiles(narrowBlock), (std::vector<CString>{"/x/one", "/x/two"}));
    GlobalFree(narrowBlock);
}

TEST(PrivateTempFolder, IsTheUsersOnlyAndKeepsNamesInside)
{
    const CString folder = PrivateTempFolder();
    ASSERT_FALSE(folder.IsEmpty());
    const QFileInfo info(folder.toQString());
    EXPECT_TRUE(info.isDir());
    // The mask keeps only the group and other bits, and none of them may be set.
    EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_EQ(PrivateTempFolder(), folder);

    CString path;
    ASSERT_TRUE(MakePrivateTempFilePath("node$A$B$S1_57.MSS", path));
    // The folder name already ends with a separator, so a file name is simply appended. The '$'
    // characters stay as they are.
    EXPECT_EQ(path, folder + "node$A$B$S1_57.MSS");
    // Slashes become underscores, so a path that would climb out of the folder ends up as one odd
    // file name inside it.
    ASSERT_TRUE(MakePrivateTempFilePath("../../etc/passwd", path));
    EXPECT_EQ(path, folder + ".._.._etc_passwd");
    ASSERT_TRUE(MakePrivateTempFilePath("a\nb", path));
    EXPECT_EQ(path, folder + "a_b");
    // These names contain no character to replace, yet "." and ".." would name a folder, so they
    // are refused outright. The path still holds the result of the call before, so the check below
    // shows that a refusal clears it.
    for (const char* refused : {"", ".", ".."}) {
        EXPECT_FALSE(MakePrivateTempFilePath(refused, path)) << refused;
        EXPECT_TRUE(path.IsEmpty());
    }
    // 256 characters is one more than the 255 bytes that common file systems allow for a name.
    EXPECT_FALSE(MakePrivateTempFilePath(CString(std::string(256, 'x').c_str()), path));
}

TEST(PrivateTempFolder, EachSubfolderIsNewSoTheSameNameNeverMeetsAnotherTransfersFile)
{
    const CString folder = PrivateTempFolder();
    // A folder made some other way under the next name is passed over, not shared.
    const QString taken = folder.toQString() + QString::number(1);
    // The result does not matter: if the folder exists already, the name is taken just the same.
    QDir().mkdir(taken);
    const CString first = MakePrivateTempSubfolder();
    const CString second = MakePrivateTempSubfolder();
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_FALSE(second.IsEmpty());
    EXPECT_NE(first, second);
    // Subfolder names come back with a trailing slash. Without adding one here the two strings
    // would differ even for the same folder.
    EXPECT_NE(first.toQString(), taken + u'/');
    for (const CString& made : {first, second}) {
        const QFileInfo info(made.toQString());
        EXPECT_TRUE(info.isDir());
        // canonicalPath resolves the ".." and any links, so this compares the real parent folder
        // and not its spelling.
        EXPECT_EQ(QDir(info.absoluteFilePath() + "/..").canonicalPath(),
                  QDir(folder.toQString()).canonicalPath());
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions());
    }
    CString a;
    CString b;
    // Both transfers use the same file name, and only the subfolder keeps their paths apart.
    ASSERT_TRUE(MakePrivateTempFilePathIn(first, "node$P$S1_57.MSS", a));
    ASSERT_TRUE(MakePrivateTempFilePathIn(second, "node$P$S1_57.MSS", b));
    EXPECT_NE(a, b);
    ASSERT_TRUE(MakePrivateTempFilePathIn(first, "../x", a));
    EXPECT_EQ(a, first + ".._x");
}
