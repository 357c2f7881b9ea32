/*
 * Checks that a DrawDef2D survives storing and loading, that an unreadable record changes nothing
 * in it, and that its pen pool prefers unused pens. changedDefinition() builds a definition unlike
 * the default, stored() turns it into bytes through a storing CArchive, and the tests load those
 * bytes, whole or damaged, into a default definition to compare.
 */
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <gtest/gtest.h>
#include <views/DrawDef2D.h>

namespace
{
DrawDef2D changedDefinition()
{
    DrawDef2D def;
    def.background = RGB(10, 20, 30);
    def.yMin = -2.5;
    def.xMax = 12.0;
    def.displayMode = DrawDef2D::DisplayStacks;
    def.legend = false;
    def.curveLabels = true;
    def.msDecimals = 4;
    def.SetPen(DrawDef2D::PoolPen(3), {RGB(1, 2, 3), 2, PS_DASH});
    def.SetPen(DrawDef2D::PenBaseline, {RGB(4, 5, 6), 3, PS_DOT});
    LOGFONT f = def.GetLogFont(DrawDef2D::FontLegend);
    f.lfHeight = -17;
    f.lfItalic = 1;
    def.SetLogFont(DrawDef2D::FontLegend, f);
    FieldDef field;
    field.id = 29443;
    field.title = "Sample";
    field.decimals = 2;
    def.legendFields.Append(field);
    return def;
}

QByteArray stored(DrawDef2D& def)
{
    CArchive ar(CArchive::store);
    def.Serialize(ar);
    return ar.GetFile()->ToByteArray();
}
} // namespace

TEST(DrawDef2D, StoredAndReadBackIsEqual)
{
    DrawDef2D def = changedDefinition();
    const QByteArray bytes = stored(def);
    DrawDef2D read;
    EXPECT_FALSE(read == def);
    CArchive ar(bytes);
    read.Serialize(ar);
    EXPECT_TRUE(read == def);
}

// A damaged record raises and leaves the definition as it was, so the caller keeps its defaults.
TEST(DrawDef2D, UnreadableRecordLeavesTheDefaults)
{
    DrawDef2D def = changedDefinition();
    const QByteArray bytes = stored(def);
    // One record stops halfway, the other starts with 7 in its first four bytes. The explicit
    // length 4 keeps the zero bytes, which would otherwise end the string.
    for (const QByteArray& damaged : {bytes.left(bytes.size() / 2), QByteArray("\x07\0\0\0", 4) + bytes.mid(4)}) {
        DrawDef2D read;
        CArchive ar(damaged);
        EXPECT_THROW(read.Serialize(ar), CArchiveException);
        EXPECT_TRUE(read == DrawDef2D());
    }
}

TEST(DrawDef2D, PenPoolHandsOutTheLeastUsedPen)
{
    DrawDef2D def;
    std::vector<int> pens;
    for (int i = 0; i < DrawDef2D::kPoolSize; ++i) {
        pens.push_back(def.GetPen());
    }
    std::sort(pens.begin(), pens.end());
    EXPECT_EQ(std::unique(pens.begin(), pens.end()), pens.end());
    // Every pen has been handed out once, so returning 5 makes it the only least used one.
    def.ReturnPen(5);
    EXPECT_EQ(def.GetPen(), 5);
}
