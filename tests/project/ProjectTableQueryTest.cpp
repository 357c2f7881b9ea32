// A project table's rows: a filter's rows counted and fetched page by page for one project, on both back
// ends, with rows per page as the settings bound them.
#include <QTimer>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <gtest/gtest.h>
#include <model/data/CustomFields.h>
#include <model/data/ViewFilter.h>
#include <project/tables/PageInfo.h>
#include <project/tables/Paging.h>
#include <project/tables/ProjectTableQuery.h>
#include <project/tables/RowArray.h>
#include <project/tables/TableFetch.h>
#include <set>
#include <tests/base-data/TestDatabase.h>
#include <thread>

namespace {

// Checks how a view filter becomes the rows of a table. ProjectTableQuery turns the filter into
// field definitions, a count and a page of rows, Paging moves the first row from page to page, and
// TableFetch does the reading on a worker that can be stopped. Columns has to be called before a
// page is fetched, since the RowArray that takes the rows is built from the definitions it
// returns. The fixture supplies a fresh database with sample sets and a few injections, and a
// filter that matches the sets by name. The plan test stands apart, with a database of its own.
constexpr int kSetId = 30355;
// These constants are field ids. A filter lists them in columns, while its cells point to a
// position in that list and not to the id.
constexpr int kSetName = 30352;
constexpr int kInjectionId = 29979;
constexpr int kSampleName = 99;

class ProjectTableQueryTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        location = testdb::Fresh(GetParam());
        ASSERT_EQ(SqlConnection::Open(location, QStringLiteral("DEMO"), connection), 0);
        // At 100 rows a page, 250 sets give two full pages and a short one. The three digits make
        // the names sort as text in the order of their numbers.
        for (int n = 1; n <= 250; ++n) {
            quint32 id = 0;
            ASSERT_EQ(connection->NextId(id), 0);
            SqlCursor insert(false, connection.get());
            ASSERT_EQ(insert.Execute("INSERT INTO SAMPLESET (ID, NAME) VALUES (:id, :name)",
                                     {{"id", qint64(id)}, {"name", QString::asprintf("Page %03d", n)}}),
                      0);
            // The first set's id is kept because the injections belong to it and later tests count
            // on from it.
            if (n == 1)
                firstSet = id;
        }
        for (int n = 0; n < 5; ++n) {
            quint32 id = 0;
            ASSERT_EQ(connection->NextId(id), 0);
            SqlCursor insert(false, connection.get());
            ASSERT_EQ(insert.Execute("INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (:id, :set)",
                                     {{"id", qint64(id)}, {"set", qint64(firstSet)}}),
                      0);
        }
        // The worker's test reads through a context with a logon of its own, which sees only what
        // has been committed.
        ASSERT_EQ(connection->Commit(), 0);
        filter.Type = 12;
        filter.columns = {kSetId, kSetName};
        filter.orders = {{"SAMPLESET.NAME", 0}};
        // The 1 picks the second column, the name, and the star stands for any ending, so the
        // filter matches all 250 sets.
        filter.cells = {{0, 1, "Page*"}};
    }

    // The first and last name of the page that starts at `first`.
    std::pair<QString, QString> page(int first, int rowsPerPage, int* size = nullptr)
    {
        FieldDefs fields;
        EXPECT_EQ(ProjectTableQuery::Columns(filter, fields), 0);
        RowArray rows(fields);
        EXPECT_EQ(ProjectTableQuery::FetchPage(*connection, filter, "DEMO", "DEMO", first, rowsPerPage, rows),
                  0);
        // Set before the early return, so that an empty page reports its size as 0 too.
        if (size)
            *size = rows.Size();
        if (rows.Size() == 0)
            return {};
        CString a, b;
        // Index 1 is the name, because the filter lists the id first and the name second.
        rows.Fields()[1].Get(rows.Row(0), a);
        rows.Fields()[1].Get(rows.Row(rows.Size() - 1), b);
        return {a.toQString(), b.toQString()};
    }

    SqlDatabaseLocation location;
    std::unique_ptr<SqlConnection> connection;
    ViewFilter filter;
    quint32 firstSet = 0;
};

TEST_P(ProjectTableQueryTest, PagesWalkForwardBackAndToTheLast)
{
    PageInfo info("DEMO");
    ASSERT_EQ(ProjectTableQuery::Count(*connection, filter, "DEMO", "DEMO", info.runningCount), 0);
    EXPECT_EQ(info.runningCount, 250);

    using Names = std::pair<QString, QString>;
    EXPECT_EQ(page(info.firstRow, 100), Names("Page 001", "Page 100"));
    // Next goes from row 1 to 101 and then to 201. The third call stays at 201, because 301 lies
    // beyond the 250 rows.
    const Names afterNext[] = {{"Page 101", "Page 200"}, {"Page 201", "Page 250"}, {"Page 201", "Page 250"}};
    for (const Names& expected : afterNext) {
        Paging::Next(info, 100);
        EXPECT_EQ(page(info.firstRow, 100), expected);
    }
    Paging::Previous(info, 100);
    EXPECT_EQ(page(info.firstRow, 100), Names("Page 101", "Page 200"));
    Paging::Last(info, 100);
    // Last shows a full page and not the short one that Next arrives at: 250 - 100 + 1 = 151.
    EXPECT_EQ(page(info.firstRow, 100), Names("Page 151", "Page 250"));
    Paging::First(info);
    EXPECT_EQ(info.firstRow, 1);

    // No rows per page fetches nothing; too many reads as the largest page.
    int size = -1;
    page(1, 0, &size);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(ProjectTableQuery::ClampRowsPerPage(999999999), 5000);
    // The request is cut to 5000 rows, still more than there are, so the page holds all 250.
    page(1, 999999999, &size);
    EXPECT_EQ(size, 250);
}

TEST_P(ProjectTableQueryTest, RowsBelongToTheBoundProjectAndFollowJoins)
{
    int count = -1;
    // The project name is compared as a value, quotes and all, and no project is called that, so
    // nothing is counted. Put into the statement as text, its OR would make the condition true for
    // other rows.
    ASSERT_EQ(ProjectTableQuery::Count(*connection, filter, "DEMO", "x' OR 'a'='a", count), 0);
    EXPECT_EQ(count, 0);

    // Injections of one set, reached through the set's name.
    ViewFilter injections;
    injections.Type = 11;
    injections.columns = {kInjectionId, kSetName};
    // The condition is on a column of the sample set, not of the injection, so Count has to make
    // the join as FetchPage does. All five injections belong to this set.
    injections.cells = {{0, 1, "Page 001"}};
    ASSERT_EQ(ProjectTableQuery::Count(*connection, injections, "DEMO", "DEMO", count), 0);
    EXPECT_EQ(count, 5);
    FieldDefs fields;
    ASSERT_EQ(ProjectTableQuery::Columns(injections, fields), 0);
    RowArray rows(fields);
    ASSERT_EQ(ProjectTableQuery::FetchPage(*connection, injections, "DEMO", "DEMO", 1, 100, rows), 0);
    ASSERT_EQ(rows.Size(), 5);
    CString name;
    rows.Fields()[1].Get(rows.Row(4), name);
    EXPECT_EQ(name, "Page 001");

    // An injection shows the sample name of the vial it was drawn from; one drawn from none stays listed.
    quint32 vial = 0;
    ASSERT_EQ(connection->NextId(vial), 0);
    {
        SqlCursor change(false, connection.get());
        ASSERT_EQ(
            change.Execute("INSERT INTO VIAL (ID, SAMPLESET_ID, SAMPLENAME) VALUES (:id, :set, 'Std 1')",
                           {{"id", qint64(vial)}, {"set", qint64(firstSet)}}),
            0);
        // Only the injection with the lowest id gets the vial, which leaves four that have none.
        ASSERT_EQ(
            change.Execute("UPDATE INJECTION SET VIAL_ID = :vial WHERE ID = (SELECT MIN(ID) FROM INJECTION)",
                           {{"vial", qint64(vial)}}),
            0);
        ASSERT_EQ(connection->Commit(), 0);
    }
    injections.columns = {kInjectionId, kSetName, kSampleName};
    // The filter has one column more now, so the definitions are asked for again and a new
    // RowArray is built from them. The earlier one still has the layout of two columns.
    ASSERT_EQ(ProjectTableQuery::Columns(injections, fields), 0);
    RowArray named(fields);
    ASSERT_EQ(ProjectTableQuery::FetchPage(*connection, injections, "DEMO", "DEMO", 1, 100, named), 0);
    ASSERT_EQ(named.Size(), 5);
    // A multiset, since the order of the rows does not matter here but the number of empty names
    // does.
    std::multiset<QString> names;
    for (int row = 0; row < named.Size(); ++row) {
        named.Fields()[2].Get(named.Row(row), name);
        names.insert(name.toQString());
    }
    // Were the vial required by the join, the four injections without one would be missing from
    // the list.
    EXPECT_EQ(names, (std::multiset<QString>{"", "", "", "", "Std 1"}));

    injections.columns = {kInjectionId, 123456};
    // A field id the view type does not know fails the whole list. It is not just left out.
    EXPECT_EQ(ProjectTableQuery::Columns(injections, fields), SQL_ERR_STATEMENT);
}

TEST_P(ProjectTableQueryTest, AViewAsStepListsOnlyItsIdsRemovedSetsIncluded)
{
    // One id is given twice, so that the count of 3 below shows that a repeated id does not repeat
    // its row. The test relies on NextId having given the sets consecutive ids.
    const Ids chosen = {firstSet, firstSet + 1, firstSet + 2, firstSet + 2};
    SqlCursor remove(false, connection.get());
    // The change is not committed. The queries below run on the same connection and see it all the
    // same.
    ASSERT_EQ(remove.Execute("UPDATE SAMPLESET SET REMOVED = 1 WHERE ID = :id", {{"id", qint64(firstSet)}}),
              0);
    int count = -1;
    ASSERT_EQ(ProjectTableQuery::Count(*connection, filter, "DEMO", "DEMO", count), 0);
    // Without a list of ids the removed set is left out: 250 - 1 = 249.
    EXPECT_EQ(count, 249);

    ASSERT_EQ(ProjectTableQuery::LoadWhereIds(*connection, chosen), 0);
    const ProjectTableQuery::WhereIds where{"SAMPLESET.ID", chosen};
    ASSERT_EQ(ProjectTableQuery::Count(*connection, filter, "DEMO", "DEMO", count, {}, &where), 0);
    // The removed set is counted now, because the list names it, so the three different ids give
    // three rows.
    EXPECT_EQ(count, 3);
    std::pair<QString, QString> names;
    {
        FieldDefs fields;
        ASSERT_EQ(ProjectTableQuery::Columns(filter, fields), 0);
        RowArray rows(fields);
        ASSERT_EQ(ProjectTableQuery::FetchPage(*connection, filter, "DEMO", "DEMO", 2, 5, rows, {}, &where),
                  0);
        // The page starts at the second of three rows, so two are left although five were asked
        // for.
        ASSERT_EQ(rows.Size(), 2);
        CString name;
        rows.Fields()[1].Get(rows.Row(0), name);
        EXPECT_EQ(name, "Page 002");
    }

    // The next step's ids replace the last's; a column the view type does not read is refused.
    ASSERT_EQ(ProjectTableQuery::LoadWhereIds(*connection, {firstSet + 9}), 0);
    ASSERT_EQ(ProjectTableQuery::Count(*connection, filter, "DEMO", "DEMO", count, {}, &where), 0);
    // The structure still carries the ids chosen at first, yet one row is counted. The list last
    // loaded on the connection decides, so LoadWhereIds must come before the queries of each step.
    EXPECT_EQ(count, 1);
    // A column name cannot be bound as a value and has to stand in the statement as text. Count
    // therefore accepts only a column it knows for the view type and answers anything else with an
    // error.
    const ProjectTableQuery::WhereIds hostile{"SAMPLESET.ID IN (1) OR 1=1 --", chosen};
    EXPECT_EQ(ProjectTableQuery::Count(*connection, filter, "DEMO", "DEMO", count, {}, &hostile),
              SQL_ERR_STATEMENT);
}

TEST_P(ProjectTableQueryTest, TheWorkerFetchesAPageAndStopEndsIt)
{
    ProjectContext context(location);
    const Password password(testdb::kChemistPassword);
    ASSERT_EQ(context.LogOn("testnode", "DEMO", "chem", &password), 0);
    FieldDefs fields;
    ASSERT_EQ(ProjectTableQuery::Columns(filter, fields), 0);
    // Starts at row 101 with 100 rows, which is the second page, from Page 101 on.
    const TableFetch::Request request{filter, "DEMO", "DEMO", 101, 100, true};

    RowArray rows(fields);
    int count = 0;
    ASSERT_EQ(TableFetch::Run(context, request, rows, count), 0);
    EXPECT_EQ(count, 250);
    ASSERT_EQ(rows.Size(), 100);
    CString name;
    rows.Fields()[1].Get(rows.Row(0), name);
    EXPECT_EQ(name, "Page 101");
    // Run returns when the fetch is over, so no worker may be reported after it.
    EXPECT_FALSE(TableFetch::IsRunning());

    // The worker is held until Stop comes; the rows already listed stay as they were.
    TableFetch::beforeReading = [](const QString&, const std::atomic<bool>& stopped) {
        // Waiting for the flag makes sure that the stop arrives before anything is read, however
        // fast the machine is.
        while (!stopped.load())
            std::this_thread::yield();
    };
    // The timer fires only while this thread processes events, so the test also requires that Run
    // keeps doing so while it waits. If Run simply blocked, Stop would not be called and the
    // worker would wait forever.
    QTimer::singleShot(0, [] {
        EXPECT_TRUE(TableFetch::IsRunning());
        TableFetch::Stop();
    });
    // No count is -1, so finding it unchanged below shows that a stopped fetch does not write one.
    count = -1;
    EXPECT_EQ(TableFetch::Run(context, request, rows, count), TableFetch::kStopped);
    // The hook is shared by all fetches and would hold up the next one too, so it is removed
    // before the checks.
    TableFetch::beforeReading = nullptr;
    EXPECT_EQ(rows.Size(), 100);
    EXPECT_EQ(count, -1);
}

// A page of a view that joins another table is the same whether the base table's columns alone choose it
// or the joined rows are paged.
TEST_P(ProjectTableQueryTest, APageOfJoinedRowsIsTheSameChosenOnTheBaseTableOrOnTheJoin)
{
    // Reads two rows from the given position and joins each row's id and set name into one text,
    // so that pages can be compared as lists.
    const auto ids = [&](ViewFilter& query, int first) {
        FieldDefs fields;
        EXPECT_EQ(ProjectTableQuery::Columns(query, fields), 0);
        RowArray rows(fields);
        EXPECT_EQ(ProjectTableQuery::FetchPage(*connection, query, "DEMO", "DEMO", first, 2, rows), 0);
        std::vector<QString> out;
        for (int row = 0; row < rows.Size(); ++row) {
            CString id, set;
            rows.Fields()[0].Get(rows.Row(row), id);
            rows.Fields()[1].Get(rows.Row(row), set);
            out.push_back(id.toQString() + u' ' + set.toQString());
        }
        return out;
    };
    ViewFilter injections;
    injections.Type = 11;
    injections.columns = {kInjectionId, kSetName};
    // Sorted on the set's name, the joined rows are paged; on the id, the base table chooses the page.
    injections.orders = {{"SAMPLESET.NAME", 0}};
    // Rows 3 and 4 of the five injections. All five have the same set name, so sorting on it
    // decides nothing, and the page can equal the keyed one only if ties are settled in the same
    // order.
    const std::vector<QString> joined = ids(injections, 3);
    injections.orders.clear();
    const std::vector<QString> keyed = ids(injections, 3);
    ASSERT_EQ(keyed.size(), 2u);
    EXPECT_EQ(keyed, joined);
    // Shows that a page chosen on the base table alone still gets its joined column filled.
    EXPECT_TRUE(keyed[0].endsWith("Page 001"));
    // Row 5 is the last, so a page of two holds one.
    EXPECT_EQ(ids(injections, 5).size(), 1u);
}

// Every field a view type's catalogue offers is a column its tables hold: a filter showing them all counts
// and lists the base table's rows.
TEST_P(ProjectTableQueryTest, EveryViewTypeReadsEveryFieldItOffers)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The ASSERT leaves only the lambda and not the test, so the statement is printed with the
    // failure to show which insert it was.
    const auto exec = [&](const char* sql, std::initializer_list<std::pair<const char*, QVariant>> binds) {
        SqlCursor cursor(false, connection.get());
        ASSERT_EQ(cursor.Execute(sql, binds), 0) << sql;
    };
    // The rows below refer to each other by these fixed numbers: the peaks and two more tables to
    // result 9001, the curve to calibration 9002 and the validation result to study 9008.
    exec("INSERT INTO RESULT (ID, SAMPLESET_ID, PROCESSED) VALUES (9001, :set, :now)",
         {{"set", qint64(firstSet)}, {"now", now}});
    // Two peaks for one result: a view of results that joined its peaks would list the result
    // twice, and its count would no longer match.
    for (int peak = 1; peak <= 2; ++peak)
        exec("INSERT INTO PEAK (RES_ID, PEAK_NO, NAME, RT, START_TIME, END_TIME, AREA, HEIGHT) "
             "VALUES (9001, :n, 'Caffeine', 1.5, 1.2, 1.8, 1000, 50)",
             {{"n", peak}});
    exec("INSERT INTO CALIB (ID, PROCMETH_ID, PROCMETH_NAME, CREATED) VALUES (9002, 1, 'Assay', :now)",
         {{"now", now}});
    exec("INSERT INTO CALCURVE (ID, CALIB_ID, NAME) VALUES (9003, 9002, 'Caffeine')", {});
    exec("INSERT INTO SIGNOFF (ID, DATED, USR, OBJTYPE, OBJID) VALUES (9004, :now, 'chem', 18, :set)",
         {{"now", now}, {"set", qint64(firstSet)}});
    exec("INSERT INTO AUDITTRAIL (ID, DATED, ACTION, USR, KEY) VALUES (9005, :now, 1, 'chem', 'SAMPLESET:1')",
         {{"now", now}});
    exec("INSERT INTO PEAKGPC (ID, RES_ID) VALUES (9006, 9001)", {});
    exec("INSERT INTO LSCALIB (ID, RES_ID) VALUES (9007, 9001)", {});
    exec("INSERT INTO VALIDATIONSTUDY (ID, NAME) VALUES (9008, 'Study')", {});
    exec("INSERT INTO VALTESTRESULT (ID, NAME, STUDY_ID) VALUES (9009, 'Linearity', 9008)", {});
    exec("INSERT INTO FRACTION (ID, INJ_ID, NAME) VALUES (9010, NULL, 'F1')", {});
    FieldDef lot;
    ASSERT_EQ(CustomFields::Add(*connection, "DEMO", CustomFields::KindSampleSet, "Lot", FieldTypeCString, 20,
                                0, lot),
              0);
    ASSERT_EQ(connection->Commit(), 0);

    for (int viewType : {2, 3, 5, 7, 9, 11, 12, 13, 19, 20, 21, 22, 33, 34, 37, 38, 75}) {
        SCOPED_TRACE(viewType);
        const ViewCatalogueEntry* entry = ViewCatalogue::For(viewType);
        ASSERT_NE(entry, nullptr);
        ViewFilter all;
        all.Type = viewType;
        for (const FieldDef& field : entry->fields)
            if (std::find(all.columns.begin(), all.columns.end(), field.id) == all.columns.end())
                all.columns.push_back(field.id);
        SqlCursor direct(false, connection.get());
        // The expected number comes from the base table without a join, so a join that drops or
        // multiplies rows shows as a difference.
        ASSERT_EQ(direct.Execute(QStringLiteral("SELECT COUNT(*) FROM %1").arg(entry->baseTable.toQString())),
                  0);
        ASSERT_EQ(direct.Fetch(), 0);
        const int expected = int(direct.Int(0));
        int count = -1;
        ASSERT_EQ(ProjectTableQuery::Count(*connection, all, "DEMO", "DEMO", count), 0);
        EXPECT_EQ(count, expected);
        FieldDefs fields;
        ASSERT_EQ(ProjectTableQuery::Columns(all, fields), 0);
        RowArray rows(fields);
        ASSERT_EQ(ProjectTableQuery::FetchPage(*connection, all, "DEMO", "DEMO", 1, 1000, rows), 0);
        // The page is limited to 1000 rows, so a larger table could not be listed in full.
        EXPECT_EQ(rows.Size(), std::min(expected, 1000));
        // The fixture's own rows, not only an empty table, are read.
        if (viewType != 2 && viewType != 3 && viewType != 13 && viewType != 19)
            EXPECT_GT(expected, 0);
    }
}

// Sign-offs of results and of validation results share one list: a row reads only the columns of the kind
// of object it signs, even where a result and a validation result have the same id.
TEST_P(ProjectTableQueryTest, ASignOffReadsOnlyTheColumnsOfTheKindOfObjectItSigns)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto exec = [&](const char* sql, std::initializer_list<std::pair<const char*, QVariant>> binds) {
        SqlCursor cursor(false, connection.get());
        ASSERT_EQ(cursor.Execute(sql, binds), 0) << sql;
    };
    exec("INSERT INTO RESULT (ID, SAMPLESET_ID, PROCESSED, CHANNEL) VALUES (9101, :set, :now, 'UV')",
         {{"set", qint64(firstSet)}, {"now", now}});
    exec("INSERT INTO VALIDATIONSTUDY (ID, NAME) VALUES (9102, 'Study A')", {});
    // The validation result gets the same id, 9101, as the result. If sign-offs were joined on the
    // id alone, 'UV' would appear beside 'Linearity'.
    exec("INSERT INTO VALTESTRESULT (ID, NAME, STUDY_ID) VALUES (9101, 'Linearity', 9102)", {});
    // Type 4 signs the result, 51 below the validation result and 18 a sample set. The first two
    // have the same object id, so only the type tells them apart.
    exec("INSERT INTO SIGNOFF (ID, DATED, USR, OBJTYPE, OBJID) VALUES (9103, :now, 'chem', 4, 9101)",
         {{"now", now}});
    exec("INSERT INTO SIGNOFF (ID, DATED, USR, OBJTYPE, OBJID) VALUES (9104, :now, 'chem', 51, 9101)",
         {{"now", now}});
    exec("INSERT INTO SIGNOFF (ID, DATED, USR, OBJTYPE, OBJID) VALUES (9105, :now, 'chem', 18, :set)",
         {{"now", now}, {"set", qint64(firstSet)}});
    ASSERT_EQ(connection->Commit(), 0);

    ViewFilter signOffs;
    signOffs.Type = 34;
    constexpr int kResultChannel = 30568;
    constexpr int kValidationResultName = 25994;
    constexpr int kStudyName = 26647;
    signOffs.columns = {kResultChannel, kSetName, kValidationResultName, kStudyName};
    // Sorted as numbers the types run 4, 18, 51, which fixes the order of the three rows expected
    // below.
    signOffs.orders = {{"SIGNOFF.OBJTYPE", 0}};
    FieldDefs fields;
    ASSERT_EQ(ProjectTableQuery::Columns(signOffs, fields), 0);
    RowArray rows(fields);
    ASSERT_EQ(ProjectTableQuery::FetchPage(*connection, signOffs, "DEMO", "DEMO", 1, 100, rows), 0);
    using Row = std::vector<CString>;
    std::vector<Row> read;
    for (int row = 0; row < rows.Size(); ++row) {
        Row values(fields.size());
        for (size_t column = 0; column < fields.size(); ++column)
            rows.Fields()[column].Get(rows.Row(row), values[column]);
        read.push_back(values);
    }
    // The set name and the study name lie one join further on, reached through the result and the
    // validation result, so they must be empty wherever those are.
    EXPECT_EQ(read, (std::vector<Row>{{"UV", "Page 001", "", ""},
                                      {"", "", "", ""}, // a sample set's sign-off reaches neither
                                      {"", "", "Linearity", "Study A"}}));
}

// The injection, channel and result tables open on their default view: on SQLite its count reads an index
// alone, and its first page's keys come from an index in key order instead of the whole table sorted.
TEST(ProjectTablePlan, TheDefaultViewsCountAndPageOnAnIndex)
{
    std::unique_ptr<SqlConnection> connection;
    ASSERT_EQ(SqlConnection::Open(testdb::Fresh(testdb::Backend::SQLite), QStringLiteral("DEMO"), connection),
              0);
    const auto plan = [&](const ViewQuery::Text& text) {
        SqlCursor cursor(false, connection.get());
        // With this prefix SQLite returns the steps it would take and does not run the statement.
        // Other databases do not have it, which is why the test is not repeated for each back end.
        EXPECT_EQ(cursor.Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + text.sql), 0)
            << text.sql.toStdString();
        for (const auto& [name, value] : text.binds)
            EXPECT_EQ(cursor.Bind(name, value), 0);
        EXPECT_EQ(cursor.Execute(), 0);
        // The description of a step is the last column of each row of the plan.
        QStringList steps;
        while (cursor.Fetch() == 0)
            steps << cursor.Text(cursor.ColumnCount() - 1);
        return steps.join(u'\n');
    };
    const std::pair<int, QString> tables[] = {{11, "INJECTION"}, {2, "CHROMATOGRAM"}, {5, "RESULT"}};
    for (const auto& [viewType, table] : tables) {
        SCOPED_TRACE(viewType);
        ViewFilter filter = ProjectTableQuery::DefaultFilter(viewType);
        // The statement has to be built before it is taken from the filter. The query is a
        // reference into the filter, so setting its project below holds for both renderings.
        ASSERT_EQ(filter.BuildStatement("DEMO", 1, 1000), 0);
        ViewQuery& query = filter.GetStatement();
        query.project = QStringLiteral("DEMO");
        const QString count = plan(query.RenderCount());
        // A covering index holds every column the statement needs, so the table itself is not
        // read. The index is named after the table, as in INJECTION_PAGE.
        EXPECT_TRUE(count.contains(QStringLiteral("COVERING INDEX %1_PAGE").arg(table)))
            << count.toStdString();
        const QString page = plan(query.Render());
        EXPECT_TRUE(page.contains(QStringLiteral("COVERING INDEX %1_PAGE").arg(table))) << page.toStdString();
        // SQLite reports a temporary B-tree when it has to sort rows itself. Its absence shows
        // that the keys already come in the order of the index.
        EXPECT_FALSE(page.contains(QStringLiteral("TEMP B-TREE"))) << page.toStdString();
    }
}

// The name of the back end ends each test's name in place of a bare number, so a failure tells
// which database it was on.
INSTANTIATE_TEST_SUITE_P(Backends, ProjectTableQueryTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
