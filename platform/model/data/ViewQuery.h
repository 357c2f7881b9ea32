// A project table's statement as a structure: the columns, the base table and the joins the columns need,
// the conditions of the filter grid as predicates whose values are bound, the sort order and the page. The
// project restriction, the widening to removed rows and the page are set on the structure; only Render
// turns it into text, naming tables and columns from the view catalogue and nothing typed by a user.
#pragma once

#include <QString>
#include <QVariant>
#include <framework/core/CString.h>
#include <model/data/ViewCatalogue.h>
#include <set>
#include <vector>

struct ViewColumnRef
{
    CString table; // empty: read as NULL (the project lacks the column)
    CString column;
};

struct ViewPredicate
{
    ViewColumnRef column;
    CString op; // =, <>, <, <=, >, >=, LIKE, NOT LIKE, IS NULL, IS NOT NULL, IN (the value a list)
    QVariant value;
};

struct ViewOrder
{
    ViewColumnRef column;
    bool descending = false;
};

struct ViewQuery
{
    CString schema; // the project's schema, validated
    CString baseTable;
    ViewColumnRef key; // the tie-breaker of every order
    CString removedColumn;
    // Rows whose value here is set never show (see ViewCatalogueEntry::hiddenMarkTable).
    ViewColumnRef hiddenMark;
    std::vector<ViewColumnRef> columns;
    std::vector<ViewJoin> joins;
    std::vector<std::vector<ViewPredicate>> rows; // AND within a row, OR between rows
    std::vector<ViewPredicate> anyOf; // one more condition: any of these (a column's OR conditions)
    std::vector<ViewOrder> orders;

    // The project the rows are listed for (through the shared project list); none when null.
    QString project;
    // View-as lists removed methods and sample sets too.
    bool includeRemoved = false;
    // View-as: only rows whose value of this column is among the ids of the session's id table
    // (kWhereIdsTable); none when its table is empty.
    ViewColumnRef whereIds;
    static constexpr const char* kWhereIdsTable = "KW_WHERE_IDS";
    // The page: rows first..first+count-1, 1-based; count < 0 lists every row.
    int first = 1;
    int count = -1;
    // The key alone tells the base table's rows apart.
    bool keyIsUnique = true;

    struct Text
    {
        QString sql; // with `:name` binds
        std::vector<std::pair<QString, QVariant>> binds;
    };
    // Reads this column as NULL wherever the statement names it: the project's table lacks it.
    void ReadAsNull(const ViewColumnRef& missing);

    Text Render() const;
    // The number of rows without the page.
    Text RenderCount() const;

private:
    QString fromAndWhere(Text& text, const std::vector<ViewJoin>& joined, bool keyedPage = false) const;
    QString orderBy() const;
    // The tables the conditions read, the base table's own among them.
    std::set<CString> conditionTables() const;
    // Whether the page can be chosen on the base table alone before anything is joined to it.
    bool pagesOnBase() const;
};
