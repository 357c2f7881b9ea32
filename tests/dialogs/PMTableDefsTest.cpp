// The processing-method window's table layouts kept as one record.
#include <dialogs/PMTableDefs.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <gtest/gtest.h>

// Stores two table layouts with SerializePrefs, loads them into another object and then tries a
// shortened record. The direction of the archive decides whether SerializePrefs writes or reads.
TEST(PMTableDefsTest, TheLayoutsComeBackAndACutRecordChangesNothing)
{
    PMTableDefs defs;
    defs.Table(3).cols.push_back(ColDef(31000));
    defs.Table(3).cols.push_back(ColDef(31001));
    defs.Table(3).cols[1].visible = false;
    defs.Table(7).cols.push_back(ColDef(31500));
    CArchive storing(CArchive::store);
    EXPECT_EQ(defs.SerializePrefs(&storing), 0);
    const QByteArray bytes = storing.GetFile()->ToByteArray();

    PMTableDefs read;
    CArchive loading(bytes);
    EXPECT_EQ(read.SerializePrefs(&loading), 0);
    EXPECT_TRUE(read == defs);
    // Table() makes an entry when asked for one, here 3 and 7; Find() only looks, so 5 gives null.
    EXPECT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Find(5), nullptr);

    PMTableDefs kept;
    kept.Table(1).cols.push_back(ColDef(99));
    const PMTableDefs before = kept;
    // The record lacks just its last four bytes, so a loader that filled its tables as it read
    // would already have changed them.
    CArchive cut(bytes.left(bytes.size() - 4));
    EXPECT_THROW(kept.SerializePrefs(&cut), CArchiveException);
    EXPECT_TRUE(kept == before);
}
