// Custom fields: a project's own fields of an object kind, their value columns, the same field found in
// another project's column, and the sizes a column takes to hold the field of several projects.
#include <base/data/ProjectBase.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <model/data/CustomFields.h>
#include <tests/base-data/TestDatabase.h>

namespace {

// Works on one database through three connections: one without a project, and one each for the
// projects DEMO and OTHER, so that a field can be looked for from either side.
class CustomFieldsTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override
    {
        // Comes first, so that nothing is opened for a backend that is not available.
        KW_REQUIRE_BACKEND(GetParam());
        location = testdb::Fresh(GetParam());
        ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        // OTHER has to exist before its connection is opened below. DEMO is not created here, so
        // the fresh database must already have it.
        ASSERT_EQ(ProjectBase::Create(*shared, "OTHER", {}), 0);
        ASSERT_EQ(SqlConnection::Open(location, QStringLiteral("DEMO"), demo), 0);
        ASSERT_EQ(SqlConnection::Open(location, QStringLiteral("OTHER"), other), 0);
    }

    SqlDatabaseLocation location;
    std::unique_ptr<SqlConnection> shared;
    std::unique_ptr<SqlConnection> demo;
    std::unique_ptr<SqlConnection> other;
};

TEST_P(CustomFieldsTest, AFieldIsListedFoundByNameAndHoldsValuesInItsOwnColumn)
{
    FieldDef lot;
    ASSERT_EQ(
        CustomFields::Add(*demo, "DEMO", CustomFields::KindSampleSet, " Lot ", FieldTypeCString, 20, 0, lot),
        0);
    FieldDef purity;
    ASSERT_EQ(CustomFields::Add(*demo, "DEMO", CustomFields::KindSampleSet, "Purity", FieldTypeDouble, 8, 3,
                                purity),
              0);
    FieldDef again;
    // The field was added as " Lot " with blanks around it, yet "Lot" counts as the same name:
    // blanks are trimmed before names are compared.
    EXPECT_EQ(CustomFields::Add(*demo, "DEMO", CustomFields::KindSampleSet, "Lot", FieldTypeInt, 0, 0, again),
              SQL_ERR_CONSTRAINT);
    // Add does not commit, so this rollback takes back the first two fields along with the failed
    // one, and both are added again below. PostgreSQL would also refuse further statements in the
    // failed transaction.
    ASSERT_EQ(demo->Rollback(), 0);
    ASSERT_EQ(
        CustomFields::Add(*demo, "DEMO", CustomFields::KindSampleSet, "Lot", FieldTypeCString, 20, 0, lot),
        0);
    ASSERT_EQ(CustomFields::Add(*demo, "DEMO", CustomFields::KindSampleSet, "Purity", FieldTypeDouble, 8, 3,
                                purity),
              0);
    ASSERT_EQ(demo->Commit(), 0);

    FieldDefs listed;
    // The fields come in the order they were added, with the sizes they were given.
    ASSERT_EQ(CustomFields::List(*demo, "DEMO", CustomFields::KindSampleSet, listed), 0);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].title, "Lot");
    EXPECT_EQ(listed[1].type, FieldTypeDouble);
    EXPECT_EQ(listed[1].width, 8);
    EXPECT_EQ(listed[1].decimals, 3);
    FieldDefs none;
    // Fields belong to one kind of object: those of sample sets are not listed for peaks.
    ASSERT_EQ(CustomFields::List(*demo, "DEMO", CustomFields::KindPeak, none), 0);
    EXPECT_TRUE(none.empty());

    FieldDef found;
    ASSERT_EQ(CustomFields::Existing(*demo, "DEMO", CustomFields::KindSampleSet, "Lot", found), 0);
    EXPECT_EQ(found.column, lot.column);
    EXPECT_EQ(found.table, "SAMPLESET");
    // The quote in the name must be taken as text. The search finds nothing, where a name pasted
    // into the statement would break it.
    EXPECT_EQ(CustomFields::Existing(*demo, "DEMO", CustomFields::KindSampleSet, "lot'--", found),
              SQL_NO_DATA);

    // The value column is a real column of the kind's table.
    SqlCursor insert(false, demo.get());
    // A column name cannot be bound as a parameter, so it is put into the text of the statement;
    // the value is bound.
    ASSERT_EQ(insert.Execute(QStringLiteral("INSERT INTO SAMPLESET (ID, NAME, %1) VALUES (1, 'S', :lot)")
                                 .arg(lot.column.toQString()),
                             {{"lot", QStringLiteral("L-7")}}),
              0);
    ASSERT_EQ(demo->Commit(), 0);
    SqlCursor read(false, demo.get());
    ASSERT_EQ(read.Execute(QStringLiteral("SELECT %1 FROM SAMPLESET").arg(lot.column.toQString())), 0);
    ASSERT_EQ(read.Fetch(), 0);
    EXPECT_EQ(read.Text(0), "L-7");
}

TEST_P(CustomFieldsTest, KindsTypesAndSizesAFieldCannotHaveAreRefused)
{
    struct Case
    {
        int kind;
        const char* name;
        int type;
        int width;
        int decimals;
    };
    // Each case breaks one rule: an unknown kind, a blank name, text of width 0 or above 4000, a
    // number wider than 15, decimals that fill the whole width, an unknown type.
    for (const Case& c : {Case{64, "Lot", FieldTypeCString, 20, 0}, Case{8, "  ", FieldTypeCString, 20, 0},
                          Case{8, "Lot", FieldTypeCString, 0, 0}, Case{8, "Lot", FieldTypeCString, 4001, 0},
                          Case{8, "Lot", FieldTypeDouble, 16, 2}, Case{8, "Lot", FieldTypeDouble, 6, 6},
                          Case{8, "Lot", 42, 10, 0}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.name << " " << c.type << " " << c.width);
        FieldDef out;
        EXPECT_EQ(CustomFields::Add(*demo, "DEMO", c.kind, c.name, c.type, c.width, c.decimals, out),
                  FIELD_INVALID);
    }
    FieldDef out;
    // The project name is used as an SQL identifier, so one with other characters in it is refused
    // with a status of its own, apart from FIELD_INVALID.
    EXPECT_EQ(CustomFields::Add(*demo, "DEMO; DROP", 8, "Lot", FieldTypeInt, 0, 0, out), SQL_ERR_IDENTIFIER);
}

TEST_P(CustomFieldsTest, AColumnFindsTheFieldInEachProjectsOwnColumnOrReadsAsNull)
{
    FieldDef inDemo;
    FieldDef spacer;
    FieldDef inOther;
    ASSERT_EQ(CustomFields::Add(*demo, "DEMO", CustomFields::KindResult, "Analyst", FieldTypeCString, 30, 0,
                                inDemo),
              0);
    // Committed before the other connection writes, since SQLite allows one writer at a time.
    ASSERT_EQ(demo->Commit(), 0);
    // Added first so that "Analyst" gets a different column in OTHER than in DEMO. With equal
    // columns the test would pass even if nothing were translated.
    ASSERT_EQ(
        CustomFields::Add(*other, "OTHER", CustomFields::KindResult, "Spacer", FieldTypeInt, 0, 0, spacer),
        0);
    ASSERT_EQ(CustomFields::Add(*other, "OTHER", CustomFields::KindResult, "Analyst", FieldTypeCString, 30, 0,
                                inOther),
              0);
    ASSERT_EQ(other->Commit(), 0);
    ASSERT_NE(inDemo.column, inOther.column);

    FieldDefs columns;
    columns.Append(inDemo);
    // A field that is not custom; its column must come through the translation unchanged.
    FieldDef builtIn(30568, FieldTypeCString, 0, 30, 0, 0.0, 0.0, true, 0, 0, "RESULT", "CHANNEL");
    columns.Append(builtIn);
    // Rewrites the columns in place: the field that came from DEMO now names the column that holds
    // it in OTHER.
    ASSERT_EQ(CustomFields::FixSqlColNames(*other, "OTHER", CustomFields::KindResult, columns), 0);
    EXPECT_EQ(columns[0].column, inOther.column);
    EXPECT_EQ(columns[0].table, "RESULT");
    EXPECT_EQ(columns[1].column, "CHANNEL");

    FieldDefs lacking;
    FieldDef spacerColumn = spacer;
    lacking.Append(spacerColumn);
    // DEMO has no field "Spacer". The call still succeeds, and the empty table name marks the
    // column as one with nothing to read.
    ASSERT_EQ(CustomFields::FixSqlColNames(*demo, "DEMO", CustomFields::KindResult, lacking), 0);
    EXPECT_TRUE(lacking[0].table.IsEmpty());
}

// The backend's name becomes part of each test's name, so a failure shows where it happened.
INSTANTIATE_TEST_SUITE_P(Backends, CustomFieldsTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

// Fields made here differ in type and sizes alone, so nothing else can influence the widening.
FieldDef customFieldSized(int type, int width, int decimals)
{
    return FieldDef(28900, type, 0, width, decimals, 0.0, 0.0, true, 0, 0, "RESULT", "CF28900");
}

// Needs no database: Widen works on the field definitions alone.
TEST(CustomFieldWidening, AColumnGrowsToHoldEveryProjectsValues)
{
    struct Case
    {
        int type;
        int width, decimals;               // the column
        int projectWidth, projectDecimals; // the same field in another project
        int expectedWidth, expectedDecimals;
    };
    // Whole digits are the width less the decimals. For (10,4) and (12,2) that is 6 and 10; the
    // larger 10 and the column's own 4 decimals make 14. For (10,8) and (14,2) it would be 12 + 8
    // = 20, which is cut to 15.
    const Case cases[] = {
        {FieldTypeCString, 20, 0, 40, 0, 40, 0}, // text grows
        {FieldTypeCString, 40, 0, 20, 0, 40, 0}, // and never shrinks
        {FieldTypeInt, 5, 0, 9, 0, 9, 0},
        {FieldTypeDouble, 10, 2, 8, 4, 10, 2},  // a narrower number changes nothing
        {FieldTypeDouble, 8, 2, 12, 4, 12, 4},  // more whole digits and more decimals: the other's sizes
        {FieldTypeDouble, 10, 2, 12, 6, 15, 5}, // more decimals, fewer whole digits: at most 15 digits
        {FieldTypeDouble, 10, 4, 11, 6, 13, 6}, // more decimals, fewer whole digits, within 15
        {FieldTypeDouble, 10, 4, 12, 2, 14, 4}, // fewer decimals: the column's decimals stay
        {FieldTypeDouble, 10, 8, 14, 2, 15, 8}, // ... within 15 digits
        {FieldTypeDouble, 10, 3, 12, 3, 12, 3}, // same decimals: the width only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " (" << c.width << "," << c.decimals << ") + ("
                                        << c.projectWidth << "," << c.projectDecimals << ")");
        FieldDef column = customFieldSized(c.type, c.width, c.decimals);
        // Changes the column it is given and reads the other field's sizes; widening by several
        // projects is a matter of repeating the call on the same column.
        CustomFields::Widen(column, customFieldSized(c.type, c.projectWidth, c.projectDecimals));
        EXPECT_EQ(column.width, c.expectedWidth);
        EXPECT_EQ(column.decimals, c.expectedDecimals);
    }
}

} // namespace
