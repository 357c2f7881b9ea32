/*
 * Checks that the ending of a selected file picks its import kind only in the spellings listed:
 * .cdf and .CDF are known, the mixed .Cdf is not.
 */
#include <gtest/gtest.h>
#include <interchange/ImportFileKind.h>

namespace {

TEST(ImportFileKindTest, RoutesBySelectionsExtensionExactlyAsTyped)
{
    // Endings outside the known ones, the empty one included, must give kImportKindUnknown and not
    // fall back to some reader.
    const struct
    {
        const char* extension;
        ImportFileKind kind;
    } cases[] = {
        {".cdf", kImportKindNetCdf},      {".CDF", kImportKindNetCdf},   {".Cdf", kImportKindUnknown},
        {".rwx", kImportKindLegacyRaw},   {".RW", kImportKindLegacyRaw}, {".rw1", kImportKindLegacyRaw},
        {".rW", kImportKindUnknown},      {".wr", kImportKindUnknown},   {".mlt", kImportKindLegacyMulti},
        {".MLT", kImportKindLegacyMulti}, {".Mlt", kImportKindUnknown},  {".txt", kImportKindAscii},
        {".TXT", kImportKindAscii},       {".csv", kImportKindAscii},    {".xyz", kImportKindUnknown},
        {"", kImportKindUnknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(ClassifyImportExtension(c.extension), c.kind);
    }
}

} // namespace
