// A view filter's statement: tables, joins and columns come from the catalogue, condition texts stay
// values whatever they hold, the project is bound, and pages follow a stable order on both back ends.
#include "ModelTestDatabase.h"

#include <QRegularExpression>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <model/data/ViewCondition.h>
#include <model/data/ViewFilter.h>

namespace {

constexpr int kSetId = 30355;
constexpr int kSetName = 30352;
constexpr int kInjectionId = 29979;

ViewQuery twoColumns()
{
    ViewQuery q;
    q.schema = "P1";
    q.baseTable = "T";
    q.columns = {{"T", "A"}, {"T", "B"}};
    q.orders = {{{"T", "A"}, false}};
    q.project = "P";
    return q;
}

TEST(ViewQueryRender, ProjectIsSplicedAsTheFragmentsSayAndBound)
{
    ViewQuery q = twoColumns();
    ViewQuery::Text text = q.Render();
    EXPECT_EQ(text.sql,
              "SELECT T.A,T.B FROM  Corlinth.ProjectInfo, P1.T WHERE Corlinth.ProjectInfo.NAME = :PROJECT "
              " ORDER BY T.A");
    ASSERT_EQ(text.binds.size(), 1u);
    EXPECT_EQ(text.binds[0].second.toString(), "P");

    // A column the project lacks reads as NULL instead of leaving a dangling comma; a condition follows
    // the project's.
    q.columns = {{"T", "A"}, {"", "B"}};
    q.orders.clear();
    q.rows = {{{{"T", "X"}, "=", 1}}};
    text = q.Render();
    EXPECT_EQ(text.sql, "SELECT T.A,NULL FROM  Corlinth.ProjectInfo, P1.T WHERE  Corlinth.ProjectInfo.NAME = "
                        ":PROJECT AND (T.X = :V1)");

    // Rows of a grid: AND within, OR between; the key breaks ties; a page is LIMIT and OFFSET.
    q.key = {"T", "ID"};
    q.rows = {{{{"T", "X"}, "=", 1}, {{"T", "Y"}, "<", 2}}, {{{"T", "Z"}, "IS NULL", {}}}};
    q.first = 201;
    q.count = 100;
    EXPECT_EQ(q.Render().sql,
              "SELECT T.A,NULL FROM  Corlinth.ProjectInfo, P1.T WHERE  Corlinth.ProjectInfo.NAME = "
              ":PROJECT AND ((T.X = :V1 AND T.Y < :V2) OR (T.Z IS NULL)) ORDER BY T.ID LIMIT 100 "
              "OFFSET 200");
    EXPECT_EQ(q.RenderCount().sql, "SELECT COUNT(*) FROM  Corlinth.ProjectInfo, P1.T WHERE  "
                                   "Corlinth.ProjectInfo.NAME = :PROJECT AND ((T.X = :V1 AND T.Y < :V2) OR "
                                   "(T.Z IS NULL))");

    // With a joined table the page's keys are chosen on the base table first, when its columns alone decide
    // the page; otherwise the joined rows are paged.
    q.rows = {{{{"T", "X"}, "=", 1}}};
    q.joins = {{"U", "ID", "T", "U_ID"}};
    q.columns = {{"T", "A"}, {"U", "B"}};
    EXPECT_EQ(q.Render().sql,
              "SELECT T.A,U.B FROM  Corlinth.ProjectInfo, P1.T LEFT JOIN P1.U ON U.ID = T.U_ID "
              "WHERE  Corlinth.ProjectInfo.NAME = :PROJECT AND T.ID IN (SELECT T.ID FROM P1.T "
              "WHERE (T.X = :V1) ORDER BY T.ID LIMIT 100 OFFSET 200) ORDER BY T.ID");
    q.orders = {{{"U", "B"}, true}};
    EXPECT_EQ(q.Render().sql,
              "SELECT T.A,U.B FROM  Corlinth.ProjectInfo, P1.T LEFT JOIN P1.U ON U.ID = T.U_ID "
              "WHERE  Corlinth.ProjectInfo.NAME = :PROJECT AND (T.X = :V1) ORDER BY U.B DESC,T.ID "
              "LIMIT 100 OFFSET 200");
}

// Every join reaches at most one row, so the count joins only the tables its conditions read, and those
// its joins start from; a joined table's removal mark is null where the join reaches nothing.
TEST(ViewQueryRender, TheCountJoinsOnlyWhatItsConditionsRead)
{
    ViewQuery q;
    q.schema = "P1";
    q.baseTable = "T";
    q.key = {"T", "ID"};
    q.columns = {{"T", "A"}, {"U", "B"}, {"V", "C"}, {"W", "D"}};
    q.joins = {{"U", "ID", "T", "U_ID"}, {"V", "ID", "U", "V_ID"}, {"W", "ID", "T", "W_ID"}};
    q.hiddenMark = {"T", "REMOVED"};
    EXPECT_EQ(q.RenderCount().sql, "SELECT COUNT(*) FROM P1.T WHERE T.REMOVED = 0");

    q.rows = {{{{"V", "X"}, "=", 1}}};
    q.hiddenMark = {"W", "REMOVED"};
    EXPECT_EQ(q.RenderCount().sql,
              "SELECT COUNT(*) FROM P1.T LEFT JOIN P1.U ON U.ID = T.U_ID LEFT JOIN P1.V ON V.ID = U.V_ID "
              "LEFT JOIN P1.W ON W.ID = T.W_ID WHERE COALESCE(W.REMOVED, 0) = 0 AND (V.X = :V1)");
}

TEST(ViewCondition, CellsBecomeTypedPredicatesAndHostileTextStaysAValue)
{
    FieldDef text(1, FieldTypeCString, 0, 30, 0, 0, 0, true, 0, 0, "SAMPLESET", "NAME");
    FieldDef number(2, FieldTypeInt, 0, 0, 0, 0, 0, true, 0, 0, "INJECTION", "INJ_NUM");
    FieldDef real(3, FieldTypeDouble, 0, 0, 2, 0, 0, true, 0, 0, "INJECTION", "INJ_VOLUME");
    struct Case
    {
        const FieldDef* field;
        const char* cell;
        int rc;
        const char* op;
        QVariant value;
    };
    const Case cases[] = {
        {&text, "O'Brien", 0, "=", QString("O'Brien")},
        {&text, "x' OR 'a'='a", 0, "=", QString("x' OR 'a'='a")},
        {&text, "'; DROP TABLE SAMPLESET; --", 0, "=", QString("'; DROP TABLE SAMPLESET; --")},
        {&text, "'It''s'", 0, "=", QString("It's")},
        {&text, "Assay*", 0, "LIKE", QString("Assay%")},
        {&text, "not like %x%", 0, "NOT LIKE", QString("%x%")},
        {&text, "<> NULL", 0, "IS NOT NULL", {}},
        {&text, "NULL", 0, "IS NULL", {}},
        {&number, ">= 3", 0, ">=", 3},
        {&number, "!=4", 0, "<>", 4},
        {&number, "1 OR 1=1", FIELD_INVALID, "", {}},
        {&number, "3*", FIELD_INVALID, "", {}},
        {&number, "=", FIELD_INVALID, "", {}},
        {&real, "< 1.5", 0, "<", 1.5},
        {&real, "1,5", FIELD_INVALID, "", {}},
        {&text, "is null", 0, "IS NULL", {}},
        {&text, "IS NOT NULL", 0, "IS NOT NULL", {}},
        // Words that are operators elsewhere stay text to match where no list or NULL follows.
        {&text, "in progress", 0, "=", QString("in progress")},
        {&text, "is done", 0, "=", QString("is done")},
        {&text, "IN ('a, b', O'Brien, 'x'' OR 1=1')", 0, "IN", QVariantList{"a, b", "O'Brien", "x' OR 1=1"}},
        {&number, "in(1, 2,3)", 0, "IN", QVariantList{1, 2, 3}},
        {&number, "IN (1, two)", FIELD_INVALID, "", {}},
        {&number, "IN (1,,2)", FIELD_INVALID, "", {}},
        {&number, "IN 1, 2", FIELD_INVALID, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        ViewPredicate predicate;
        CString message;
        ASSERT_EQ(ViewCondition::Parse(*c.field, c.cell, predicate, message), c.rc);
        if (c.rc != 0) {
            EXPECT_FALSE(message.IsEmpty());
            continue;
        }
        EXPECT_EQ(predicate.op, c.op);
        EXPECT_EQ(predicate.value, c.value);
        EXPECT_EQ(predicate.column.column, c.field->column);
    }
}

TEST(ViewFilterStatement, IdentifiersComeOnlyFromTheCatalogue)
{
    ViewFilter filter;
    filter.Type = 12;
    filter.columns = {kSetName};
    EXPECT_EQ(filter.BuildStatement("P1; DROP TABLE X", -1, -1), SQL_ERR_IDENTIFIER);
    EXPECT_EQ(filter.BuildStatement("P1", -1, -1), 0);
    // An order naming no field of the view is refused, not written out.
    filter.orders = {{"NAME; DELETE FROM SAMPLESET", 0}};
    EXPECT_EQ(filter.BuildStatement("P1", -1, -1), SQL_ERR_STATEMENT);
    filter.orders = {{"SAMPLESET.NAME", 1}, {"Anything", 5}};
    ASSERT_EQ(filter.BuildStatement("P1", 1, 100), 0);
    EXPECT_EQ(filter.GetStatement().Render().sql,
              "SELECT SAMPLESET.NAME FROM P1.SAMPLESET WHERE SAMPLESET.REMOVED = 0 ORDER BY SAMPLESET.NAME "
              "DESC,SAMPLESET.ID LIMIT 100 OFFSET 0");
    filter.columns = {999999};
    EXPECT_EQ(filter.BuildStatement("P1", -1, -1), SQL_ERR_STATEMENT);

    // Injections reach their set through the catalogue's join; a "?" cell takes the just-in value. Removed
    // injections are never listed.
    filter.Type = 11;
    filter.orders.clear();
    filter.columns = {kInjectionId, kSetName};
    filter.cells = {{0, 1, "?"}};
    EXPECT_EQ(filter.BuildStatement("P1", -1, -1), FIELD_INVALID);
    filter.justInValues = {"Run 1"};
    ASSERT_EQ(filter.BuildStatement("P1", -1, -1), 0);
    const ViewQuery::Text text = filter.GetStatement().Render();
    EXPECT_EQ(text.sql, "SELECT INJECTION.ID,SAMPLESET.NAME FROM P1.INJECTION LEFT JOIN P1.SAMPLESET ON "
                        "SAMPLESET.ID = INJECTION.SAMPLESET_ID WHERE INJECTION.REMOVED = 0 AND "
                        "(SAMPLESET.NAME = :V1) ORDER BY INJECTION.ID");
    EXPECT_EQ(text.binds.at(0).second.toString(), "Run 1");
}

class ViewFilterStatementDbTest : public ModelDbTest
{
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        for (const char* name : {"Zq 1", "O'Brien", "Zq 2", "Zq removed"}) {
            quint32 id = 0;
            ASSERT_EQ(m_connection->NextId(id), 0);
            SqlCursor insert;
            ASSERT_EQ(
                insert.Execute("INSERT INTO SAMPLESET (ID, NAME, REMOVED) VALUES (:id, :name, :removed)",
                               {{"id", qint64(id)},
                                {"name", QString(name)},
                                {"removed", QString(name).endsWith("removed") ? 1 : 0}}),
                0);
        }
        ASSERT_EQ(m_connection->Commit(), 0);
    }

    // The names the filter lists for the project.
    QStringList names(ViewFilter& filter, const QString& project, int first = -1, int last = -1,
                      bool includeRemoved = false)
    {
        EXPECT_EQ(filter.BuildStatement("DEMO", first, last), 0);
        ViewQuery& query = filter.GetStatement();
        query.project = project;
        query.includeRemoved = includeRemoved;
        const ViewQuery::Text text = query.Render();
        SqlCursor cursor;
        EXPECT_EQ(cursor.Prepare(text.sql), 0) << text.sql.toStdString();
        for (const auto& [name, value] : text.binds)
            EXPECT_EQ(cursor.Bind(name, value), 0);
        EXPECT_EQ(cursor.Execute(), 0);
        QStringList out;
        while (cursor.Fetch() == 0)
            out << cursor.Text(1);
        return out;
    }
};

TEST_P(ViewFilterStatementDbTest, RowsAreListedPerProjectWithValuesBound)
{
    ViewFilter filter;
    filter.Type = 12;
    filter.columns = {kSetId, kSetName};
    filter.orders = {{"SAMPLESET.NAME", 0}};
    EXPECT_EQ(names(filter, "DEMO").filter(QRegularExpression("^(Zq|O')")),
              QStringList({"O'Brien", "Zq 1", "Zq 2"}));
    // A project name written to break out of its value matches no project.
    EXPECT_TRUE(names(filter, "x' OR 'a'='a").isEmpty());

    filter.cells = {{0, 1, "O'Brien"}};
    EXPECT_EQ(names(filter, "DEMO"), QStringList({"O'Brien"}));
    filter.cells = {{0, 1, "x' OR 'a'='a"}};
    EXPECT_TRUE(names(filter, "DEMO").isEmpty());
    filter.cells = {{0, 1, "IN ('Zq 1', O'Brien, 'x'' OR 1=1')"}};
    EXPECT_EQ(names(filter, "DEMO"), QStringList({"O'Brien", "Zq 1"}));
    // A value asked of the user keeps the cell's operator.
    filter.cells = {{0, 1, "> ?"}};
    filter.justInValues = {"Zq 1"};
    EXPECT_EQ(names(filter, "DEMO").filter(QRegularExpression("^(Zq|O')")), QStringList({"Zq 2"}));
    filter.justInValues.clear();

    // OR between rows, patterns, and the removed ones only when widened.
    filter.cells = {{0, 1, "Zq*"}, {1, 1, "O'B*"}};
    EXPECT_EQ(names(filter, "DEMO"), QStringList({"O'Brien", "Zq 1", "Zq 2"}));
    filter.cells = {{0, 1, "Zq*"}};
    EXPECT_EQ(names(filter, "DEMO", -1, -1, true), QStringList({"Zq 1", "Zq 2", "Zq removed"}));

    // Pages of one row each, and past the end.
    EXPECT_EQ(names(filter, "DEMO", 2, 2), QStringList({"Zq 2"}));
    EXPECT_TRUE(names(filter, "DEMO", 3, 4).isEmpty());
    EXPECT_TRUE(names(filter, "DEMO", 1, 0).isEmpty());
}

KW_MODEL_BACKENDS(ViewFilterStatementDbTest);

} // namespace
