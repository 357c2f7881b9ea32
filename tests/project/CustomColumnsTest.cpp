// Custom fields as columns of the project tables: one column per field name across the projects of a
// window, each project reading its own value column, a project that lacks the field reading NULL, and a
// field's name never reaching the statement.
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <gtest/gtest.h>
#include <model/data/CustomFields.h>
#include <model/data/ViewFilter.h>
#include <project/tables/ProjectTableQuery.h>
#include <project/tables/RowArray.h>
#include <tests/base-data/TestDatabase.h>

namespace {

constexpr int kCustomSetName = 30352;

class CustomColumnsTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        location = testdb::Fresh(GetParam());
        ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        ASSERT_EQ(ProjectBase::Create(*shared, "OTHER", {}), 0);
        ASSERT_EQ(SqlConnection::Open(location, QStringLiteral("DEMO"), demo), 0);
        ASSERT_EQ(SqlConnection::Open(location, QStringLiteral("OTHER"), other), 0);
    }

    FieldDef add(SqlConnection& connection, const char* schema, const char* name, int type, int width,
                 int decimals)
    {
        FieldDef field;
        EXPECT_EQ(CustomFields::Add(connection, schema, CustomFields::KindSampleSet, name, type, width,
                                    decimals, field),
                  0);
        EXPECT_EQ(connection.Commit(), 0);
        return field;
    }

    // A sample set with custom values (column name -> value).
    void addSet(SqlConnection& connection, const char* name,
                const std::vector<std::pair<FieldDef, QVariant>>& values)
    {
        quint32 id = 0;
        ASSERT_EQ(connection.NextId(id), 0);
        QStringList columns{"ID", "NAME"};
        QStringList binds{":id", ":name"};
        std::vector<std::pair<QString, QVariant>> bound{{"id", qint64(id)}, {"name", QString(name)}};
        for (const auto& [field, value] : values) {
            columns << field.column.toQString();
            binds << ":v" + QString::number(bound.size());
            bound.emplace_back("v" + QString::number(bound.size()), value);
        }
        SqlCursor insert(false, &connection);
        ASSERT_EQ(insert.Prepare(QStringLiteral("INSERT INTO SAMPLESET (%1) VALUES (%2)")
                                     .arg(columns.join(u','), binds.join(u','))),
                  0);
        for (const auto& [bind, value] : bound)
            ASSERT_EQ(insert.Bind(bind, value), 0);
        ASSERT_EQ(insert.Execute(), 0);
        ASSERT_EQ(connection.Commit(), 0);
    }

    // The project's rows of the filter as texts, column by column; `missing` receives the columns the
    // project lacks.
    std::vector<std::vector<QString>> rowsOf(SqlConnection& connection, const char* project,
                                             ViewFilter filter, const FieldDefs& custom,
                                             std::vector<int>* missing = nullptr)
    {
        std::vector<std::vector<QString>> out;
        ViewCatalogueEntry window;
        EXPECT_EQ(ProjectTableQuery::Catalogue(nullptr, 12, QString(), custom, window), 0);
        FieldDefs fields;
        EXPECT_EQ(ProjectTableQuery::Columns(filter, fields, &window), 0);
        ViewCatalogueEntry catalogue;
        EXPECT_EQ(ProjectTableQuery::Catalogue(&connection, 12, project, custom, catalogue), 0);
        std::vector<int> lacking;
        EXPECT_EQ(ProjectTableQuery::MissingColumns(connection, filter, project, 0, lacking, &catalogue), 0);
        int count = -1;
        EXPECT_EQ(ProjectTableQuery::Count(connection, filter, project, project, count, lacking, nullptr,
                                           &catalogue),
                  0);
        RowArray rows(fields);
        EXPECT_EQ(ProjectTableQuery::FetchPage(connection, filter, project, project, 1, 100, rows, lacking,
                                               nullptr, &catalogue),
                  0);
        EXPECT_EQ(count, rows.Size());
        for (int row = 0; row < rows.Size(); ++row) {
            std::vector<QString>& texts = out.emplace_back();
            for (const FieldDef& field : rows.Fields()) {
                CString text;
                field.Get(rows.Row(row), text);
                texts.push_back(field.IsNull(rows.Row(row)) ? QStringLiteral("<null>") : text.toQString());
            }
        }
        if (missing)
            *missing = lacking;
        return out;
    }

    SqlDatabaseLocation location;
    std::unique_ptr<SqlConnection> shared;
    std::unique_ptr<SqlConnection> demo;
    std::unique_ptr<SqlConnection> other;
};

// Two projects hold "Lot" in different columns, "Purity" at different sizes, "Grade" as text in one and a
// number in the other, and "Batch" only in the second.
TEST_P(CustomColumnsTest, AWindowKeepsFieldsApartByNameAndEachProjectReadsItsOwnOrNull)
{
    const FieldDef lotDemo = add(*demo, "DEMO", "Lot", FieldTypeCString, 20, 0);
    const FieldDef purityDemo = add(*demo, "DEMO", "Purity", FieldTypeDouble, 8, 3);
    const FieldDef gradeDemo = add(*demo, "DEMO", "Grade", FieldTypeCString, 10, 0);
    const FieldDef batchOther = add(*other, "OTHER", "Batch", FieldTypeCString, 10, 0);
    const FieldDef lotOther = add(*other, "OTHER", "Lot", FieldTypeCString, 40, 0);
    const FieldDef purityOther = add(*other, "OTHER", "Purity", FieldTypeDouble, 12, 6);
    const FieldDef gradeOther = add(*other, "OTHER", "Grade", FieldTypeInt, 0, 0);
    ASSERT_NE(lotDemo.column, lotOther.column);
    ASSERT_LT(lotDemo.id, 0); // never one of the model's field ids
    ASSERT_NO_FATAL_FAILURE(addSet(*demo, "D1", {{lotDemo, "L-D"}, {purityDemo, 99.5}, {gradeDemo, "A"}}));
    ASSERT_NO_FATAL_FAILURE(addSet(*other, "O1", {{lotOther, "L-O"}, {batchOther, "B7"}, {gradeOther, 3}}));

    ProjectTableQuery::CustomColumns window;
    ASSERT_EQ(ProjectTableQuery::AddCustomColumns(*demo, 12, "DEMO", window), 0);
    ASSERT_EQ(ProjectTableQuery::AddCustomColumns(*other, 12, "OTHER", window), 0);
    // Lot, Purity, Grade (text), Batch, Grade (number).
    ASSERT_EQ(window.fields.size(), 5u);
    const FieldDef* lot = window.fields.GetDef(lotDemo.id);
    ASSERT_NE(lot, nullptr);
    EXPECT_EQ(lot->width, 40);
    const FieldDef* purity = window.fields.GetDef(purityDemo.id);
    ASSERT_NE(purity, nullptr);
    EXPECT_EQ(purity->width, 12); // five whole digits, six decimals
    EXPECT_EQ(purity->decimals, 6);

    // A filter stored in the second project names its own field ids; the window's columns answer them.
    ViewFilter filter;
    filter.Type = 12;
    filter.name = "Custom";
    filter.columns = {kCustomSetName, lotOther.id,  purityOther.id,
                      batchOther.id,  gradeDemo.id, gradeOther.id};
    ProjectTableQuery::MapCustomColumns(window, filter);
    EXPECT_EQ(filter.columns[1], lotDemo.id);
    EXPECT_EQ(filter.columns[2], purityDemo.id);

    std::vector<int> missing;
    EXPECT_EQ(rowsOf(*demo, "DEMO", filter, window.fields, &missing),
              (std::vector<std::vector<QString>>{{"D1", "L-D", "99.500000", "<null>", "A", "<null>"}}));
    EXPECT_EQ(missing, (std::vector<int>{filter.columns[3], filter.columns[5]}));
    EXPECT_EQ(rowsOf(*other, "OTHER", filter, window.fields, &missing),
              (std::vector<std::vector<QString>>{{"O1", "L-O", "<null>", "B7", "<null>", "3"}}));
    EXPECT_EQ(missing, (std::vector<int>{filter.columns[4]}));

    // Conditions and the order on a column a project lacks: nothing matches there but IS NULL, and the
    // order sorts by what the project has.
    filter.cells = {{0, 3, "B7"}};
    filter.orders = {{"Batch", 1}, {"Lot", 0}};
    EXPECT_TRUE(rowsOf(*demo, "DEMO", filter, window.fields).empty());
    EXPECT_EQ(rowsOf(*other, "OTHER", filter, window.fields).size(), 1u);
    filter.cells = {{0, 1, "L-*"}};
    EXPECT_EQ(rowsOf(*demo, "DEMO", filter, window.fields).size(), 1u);
    EXPECT_EQ(rowsOf(*other, "OTHER", filter, window.fields).size(), 1u);
}

TEST_P(CustomColumnsTest, AFieldsNameNeverReachesTheStatementAndARemovedFieldReadsNull)
{
    // Within the 30 characters a name may have.
    const char* hostile = "a'='a\"; DROP TABLE SAMPLESET";
    const FieldDef odd = add(*demo, "DEMO", hostile, FieldTypeCString, 20, 0);
    ASSERT_NO_FATAL_FAILURE(addSet(*demo, "D1", {{odd, "kept"}}));
    ASSERT_NO_FATAL_FAILURE(addSet(*demo, "D2", {}));
    ProjectTableQuery::CustomColumns window;
    ASSERT_EQ(ProjectTableQuery::AddCustomColumns(*demo, 12, "DEMO", window), 0);
    ASSERT_EQ(window.fields.size(), 1u);
    EXPECT_EQ(window.fields[0].title, hostile);

    ViewFilter filter;
    filter.Type = 12;
    filter.columns = {kCustomSetName, odd.id, -424242}; // the last field no project holds any longer
    filter.cells = {{0, 1, "kept"}};
    filter.orders = {{hostile, 0}};
    ProjectTableQuery::MapCustomColumns(window, filter);
    EXPECT_EQ(rowsOf(*demo, "DEMO", filter, window.fields),
              (std::vector<std::vector<QString>>{{"D1", "kept", "<null>"}}));
    ViewCatalogueEntry catalogue;
    ASSERT_EQ(ProjectTableQuery::Catalogue(demo.get(), 12, "DEMO", window.fields, catalogue), 0);
    ASSERT_EQ(filter.BuildStatement(catalogue, "DEMO", -1, -1), 0);
    const QString sql = filter.GetStatement().Render().sql;
    EXPECT_FALSE(sql.contains("DROP")) << sql.toStdString();
    EXPECT_TRUE(sql.contains(odd.column.toQString())) << sql.toStdString();
    filter.cells.clear();
    EXPECT_EQ(rowsOf(*demo, "DEMO", filter, window.fields).size(), 2u);
}

// A filter made in one project names that project's field ids: a window of another project finds its own
// field of the same name; a window of several projects shows a same-named field of another type next to
// the column, the conditions of later columns moving with them.
TEST_P(CustomColumnsTest, ForeignFieldsRepointByNameAndVariantsFollowTheirColumn)
{
    const FieldDef lotDemo = add(*demo, "DEMO", "Lot", FieldTypeCString, 20, 0);
    const FieldDef gradeDemo = add(*demo, "DEMO", "Grade", FieldTypeCString, 10, 0);
    const FieldDef lotOther = add(*other, "OTHER", "Lot", FieldTypeCString, 40, 0);
    const FieldDef gradeOther = add(*other, "OTHER", "Grade", FieldTypeInt, 0, 0);
    const FieldDef batchOther = add(*other, "OTHER", "Batch", FieldTypeCString, 10, 0);

    ProjectTableQuery::CustomColumns demoWindow;
    ASSERT_EQ(ProjectTableQuery::AddCustomColumns(*demo, 12, "DEMO", demoWindow), 0);
    ViewFilter filter;
    filter.Type = 12;
    filter.columns = {kCustomSetName, lotOther.id, batchOther.id, -424242};
    bool changed = false;
    ASSERT_EQ(ProjectTableQuery::RepointForeignColumns(*demo, demoWindow, filter, changed), 0);
    EXPECT_TRUE(changed);
    // Batch has no field in DEMO and the last field is gone everywhere: both stay as they were.
    EXPECT_EQ(filter.columns, (std::vector<int>{kCustomSetName, lotDemo.id, batchOther.id, -424242}));
    ASSERT_EQ(ProjectTableQuery::RepointForeignColumns(*demo, demoWindow, filter, changed), 0);
    EXPECT_FALSE(changed);

    ProjectTableQuery::CustomColumns window;
    ASSERT_EQ(ProjectTableQuery::AddCustomColumns(*demo, 12, "DEMO", window), 0);
    ASSERT_EQ(ProjectTableQuery::AddCustomColumns(*other, 12, "OTHER", window), 0);
    ViewFilter family;
    family.Type = 12;
    family.columns = {kCustomSetName, gradeDemo.id, lotDemo.id};
    family.cells = {{0, 1, "A"}, {0, 2, "L-*"}};
    family.orConditions = {{2, {"M-*"}}};
    family.orders = {{"Lot", 0}};
    ProjectTableQuery::MapCustomColumns(window, family);
    ProjectTableQuery::PlaceVariantColumns(window, family);
    EXPECT_EQ(family.columns, (std::vector<int>{kCustomSetName, gradeDemo.id, gradeOther.id, lotDemo.id}));
    EXPECT_EQ(family.cells, (std::vector<ViewFilter::ViewCell>{{0, 1, "A"}, {0, 3, "L-*"}}));
    EXPECT_EQ(family.orConditions.front().column, 3);
    EXPECT_EQ(family.orders, (std::vector<ViewFilter::OrderBy>{{"Lot", 0}, {"Grade", 5}}));
    ASSERT_NO_FATAL_FAILURE(addSet(*other, "O1", {{gradeOther, 3}, {lotOther, "L-1"}}));
    family.cells.clear();
    family.orConditions.clear();
    EXPECT_EQ(rowsOf(*other, "OTHER", family, window.fields),
              (std::vector<std::vector<QString>>{{"O1", "<null>", "3", "L-1"}}));
}

INSTANTIATE_TEST_SUITE_P(Backends, CustomColumnsTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
