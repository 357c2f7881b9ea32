// The stored table state of the project window: archives of every version the reader accepts, built
// item by item here as older programs wrote them, loaded into a document whose tables have no windows.
#include <framework/core/CArchive.h>
#include <gtest/gtest.h>
#include <memory>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <project/tables/ProjectBaseTableView.h>
#include <vector>

namespace {

// One table of each type the tests need, in the window's order.
class TablesOfTypes
{
public:
    TablesOfTypes(ProjectDoc& doc, std::initializer_list<int> types)
    {
        // The document lives on the test's stack: its last table going must not delete it.
        doc.m_bAutoDelete = FALSE;
        for (int type : types) {
            tables.push_back(std::make_unique<Table>(type));
            doc.AddView(tables.back().get());
        }
    }
    ProjectBaseTableView& of(int type)
    {
        for (auto& table : tables)
            if (table->GetViewType() == type)
                return *table;
        throw std::logic_error("no such table");
    }

private:
    struct Table : ProjectBaseTableView
    {
        explicit Table(int type) : ProjectBaseTableView(type, kNoCopy) {}
    };
    std::vector<std::unique_ptr<Table>> tables;
};

// A layout told apart by the width of its one column.
DefTable layoutOfWidth(int width)
{
    DefTable def;
    ColDef col(1000);
    col.width = width;
    def.cols.push_back(col);
    return def;
}

int widthOf(ProjectBaseTableView& table)
{
    const DefTable& def = table.Table().GetDefTable();
    return def.cols.empty() ? -1 : def.cols.front().width;
}

// Writes an archive of `version` (0: without a version word) with the names "n<type>", the options
// given, and `records` as the definitions (tagged from 104; untagged the caller lists them in the
// window's order).
struct OldArchive
{
    int version = 106;
    int currentType = 11;
    int options[4] = {0, 0, 0, 0};            // 25, 3, 4, 11
    std::vector<std::pair<int, int>> records; // type (tag), width
    std::vector<int> rowsPerPage;             // in the archive's order
    bool cutInRecords = false;

    QByteArray Bytes() const
    {
        CArchive ar(CArchive::store);
        const auto word = [&](int value) { ar << int32_t(value); };
        const auto name = [&](int type) { ar << CString(QStringLiteral("n%1").arg(type)); };
        if (version != 0)
            word(version);
        word(currentType);
        for (int type : {2, 11, 12, 13, 5, 34, 7})
            name(type);
        ar << CString("further");
        for (int type : {9, 33, 3, 19})
            name(type);
        for (int flag : {0, 0, 1, 0})
            word(flag);
        ar << CString("reserved");
        name(20);
        if (version >= 105)
            name(75);
        name(21);
        word(4);
        for (const char* text : {"e1", "e2", "e3"})
            ar << CString(text);
        if (version >= 101) {
            for (int option : options)
                word(option);
            word(1);
        }
        if (version >= 104)
            word(-100);
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (version >= 104)
                word(records[i].first);
            DefTable def = layoutOfWidth(records[i].second);
            def.Serialize(ar);
            if (cutInRecords && i == 0) {
                QByteArray bytes = ar.GetFile()->ToByteArray();
                return bytes.left(bytes.size() - 3);
            }
        }
        if (version >= 104)
            word(-200);
        if (version >= 100)
            name(37);
        if (version >= 102)
            name(38);
        for (int rows : rowsPerPage)
            word(rows);
        if (version >= 106)
            name(22);
        return ar.GetFile()->ToByteArray();
    }
};

bool loadInto(ProjectDoc& doc, const QByteArray& bytes)
{
    CArchive ar(bytes);
    return doc.LoadTableProperties(ar);
}

TEST(TableProperties, StoringTwiceGivesTheSameArchiveAndItLoadsBackAsItWas)
{
    ProjectDoc doc;
    TablesOfTypes tables(doc, {12, 11, 2, 7, 20});
    doc.currentViewType = 11;
    tables.of(11).GetViewFilter().name = "F";
    doc.SlotOf(11).rowsPerPage = 50;
    tables.of(11).TakeTableProperties();
    tables.of(11).Table().SetDefTable(layoutOfWidth(240));
    tables.of(11).StoreTableProperties(11);
    const QByteArray first = doc.TablePropertiesImage();
    EXPECT_EQ(doc.TablePropertiesImage(), first);

    ProjectDoc again;
    TablesOfTypes reloaded(again, {12, 11, 2, 7, 20});
    ASSERT_TRUE(loadInto(again, first));
    EXPECT_EQ(again.currentViewType, 11);
    EXPECT_EQ(again.SlotOf(11).filterName, CString("F"));
    EXPECT_EQ(again.SlotOf(11).rowsPerPage, 50);
    EXPECT_EQ(widthOf(reloaded.of(11)), 240);
    reloaded.of(11).TakeTableProperties();
    EXPECT_EQ(reloaded.of(11).GetRowsPerPage(), 50);
    // Without a database the stored filter F cannot be fetched; the table holds it as a fetch would.
    reloaded.of(11).GetViewFilter().name = "F";
    EXPECT_EQ(again.TablePropertiesImage(), first);
}

TEST(TableProperties, EachOlderVersionLoadsWhatItHeld)
{
    const int rows17[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
    struct Case
    {
        int version;
        std::vector<std::pair<int, int>> records;
        bool hasRows;
        bool fractionName;
    };
    // The window: validation studies and results, sample sets, sign-offs, the plain curve table.
    const Case cases[] = {
        // Untagged before 104, one per table in order; unversioned: every table reads one.
        {0, {{38, 1}, {37, 2}, {12, 3}, {34, 4}, {7, 5}}, false, false},
        // 100: option 25 counts as set, the studies read nothing yet.
        {100, {{37, 2}, {12, 3}, {34, 4}, {7, 5}}, false, false},
        {102, {{38, 1}, {37, 2}, {12, 3}, {34, 4}, {7, 5}}, false, false},
        {104, {{38, 1}, {37, 2}, {12, 3}, {34, 4}, {7, 5}}, true, false},
        {105, {{12, 3}, {7, 5}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        OldArchive old;
        old.version = c.version;
        old.options[0] = 1;
        old.records = c.records;
        if (c.hasRows)
            old.rowsPerPage.assign(std::begin(rows17), std::end(rows17) - (c.fractionName ? 0 : 1));
        ProjectDoc doc;
        TablesOfTypes tables(doc, {38, 37, 12, 34, 7});
        ASSERT_TRUE(loadInto(doc, old.Bytes()));
        EXPECT_EQ(doc.currentViewType, 11);
        EXPECT_EQ(doc.SlotOf(12).filterName, CString("n12"));
        EXPECT_EQ(doc.spareFilterName, CString("further"));
        EXPECT_EQ(doc.curveMWD, 1);
        EXPECT_EQ(doc.lastExportTexts[2], CString("e3"));
        EXPECT_EQ(doc.SlotOf(37).filterName, CString(c.version >= 100 ? "n37" : ""));
        EXPECT_EQ(doc.SlotOf(38).filterName, CString(c.version >= 102 ? "n38" : ""));
        EXPECT_EQ(doc.SlotOf(75).filterName, CString(c.fractionName ? "n75" : ""));
        for (const auto& [type, width] : c.records)
            EXPECT_EQ(widthOf(tables.of(type)), width) << "table " << type;
        // Rows per page in the archive's order: 38 first, sample sets second, fractions last.
        EXPECT_EQ(doc.SlotOf(38).rowsPerPage, c.hasRows ? 11 : 1000);
        EXPECT_EQ(doc.SlotOf(12).storedRowsPerPage, c.hasRows ? 12 : 1000);
        EXPECT_EQ(doc.SlotOf(75).rowsPerPage, c.fractionName ? 27 : 1000);
    }
}

TEST(TableProperties, ARecordWithoutItsTableIsSkippedAndTheNextOneLoads)
{
    OldArchive old;
    old.records = {{38, 1}, {12, 3}};
    old.rowsPerPage.assign(17, 50);
    ProjectDoc doc;
    TablesOfTypes tables(doc, {12, 11});
    ASSERT_TRUE(loadInto(doc, old.Bytes()));
    EXPECT_EQ(widthOf(tables.of(12)), 3);
    EXPECT_EQ(doc.SlotOf(22).filterName, CString("n22"));
}

TEST(TableProperties, RowsPerPageOfNoneOrAboveTheMaximumLoadAsTheMaximum)
{
    OldArchive old;
    old.rowsPerPage.assign(17, 50);
    old.rowsPerPage[0] = 0;
    old.rowsPerPage[1] = 999999999;
    ProjectDoc doc;
    ASSERT_TRUE(loadInto(doc, old.Bytes()));
    EXPECT_EQ(doc.SlotOf(38).rowsPerPage, doc.maxRows);
    EXPECT_EQ(doc.SlotOf(12).rowsPerPage, doc.maxRows);
    EXPECT_EQ(doc.SlotOf(12).storedRowsPerPage, doc.maxRows);
    EXPECT_EQ(doc.SlotOf(11).rowsPerPage, 50);
}

TEST(TableProperties, AnArchiveCutInsideTheLayoutsKeepsWhatCameBeforeAndTheWindowWorks)
{
    OldArchive old;
    old.records = {{12, 3}, {11, 4}};
    old.cutInRecords = true;
    ProjectDoc doc;
    TablesOfTypes tables(doc, {12, 11});
    EXPECT_FALSE(loadInto(doc, old.Bytes()));
    EXPECT_EQ(doc.SlotOf(21).filterName, CString("n21"));
    EXPECT_EQ(doc.lastExport, 4);
    EXPECT_EQ(widthOf(tables.of(11)), -1);
    EXPECT_EQ(doc.SlotOf(12).rowsPerPage, 1000);
    // Still usable: the table state can be stored again.
    EXPECT_FALSE(doc.TablePropertiesImage().isEmpty());
}

TEST(TableProperties, ResetGivesTheDefaultFilterAndAThousandRowsWhateverTheMaximum)
{
    ProjectDoc doc;
    TablesOfTypes tables(doc, {12});
    tables.of(12).GetViewFilter().name = "F";
    tables.of(12).Table().SetDefTable(layoutOfWidth(240));
    tables.of(12).StoreTableProperties(12);
    doc.UpdateAllViews(nullptr, projecthint::kResetTableState, 12);
    EXPECT_EQ(doc.SlotOf(12).filterName, ViewFilter::GetDefaultName(12));
    EXPECT_EQ(doc.SlotOf(12).storedRowsPerPage, 1000);
    EXPECT_TRUE(doc.SlotOf(12).definition.cols.empty());
    EXPECT_EQ(tables.of(12).GetRowsPerPage(), 1000);
    EXPECT_TRUE(tables.of(12).IsLayoutReset());
}

} // namespace
