// A view filter: the saved definition of one project table (its view type) under a name: the columns
// shown, the sort order, the condition cells of the filter grid, extra OR conditions per column and a
// row range. Filters live in the VIEWFILTER table of each project schema and of the family schema
// "CORLINTH"; the definition is the filter's own archive. Turning a filter into a statement belongs to the
// project tables' query building.
#pragma once

#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <model/data/ViewQuery.h>
#include <vector>

class CArchive;
class SqlConnection;

class ViewFilter : public CObject
{
    DECLARE_SERIAL(ViewFilter)
public:
    struct OrderBy
    {
        CString name;
        int direction = 0; // 0 ascending, 1 descending
        bool operator==(const OrderBy&) const = default;
    };
    struct ViewCell
    {
        int row = 0;
        int column = 0; // index into the columns
        CString text;
        bool operator==(const ViewCell&) const = default;
    };
    struct OrCondition
    {
        int column = 0;
        std::vector<CString> texts;
        bool operator==(const OrCondition&) const = default;
    };

    int Type = 0;
    CString name;
    CString owner;
    std::vector<int> columns; // field ids, in display order
    std::vector<OrderBy> orders;
    std::vector<ViewCell> cells;
    std::vector<OrCondition> orConditions;
    CString rangeText;
    int further = 0;

    bool operator==(const ViewFilter& other) const;

    void SetORConditions(int column, const std::vector<CString>& texts);
    void Serialize(CArchive& ar) override;

    // Storage. `schema` names where the filter lives: empty for the current project, "CORLINTH" (any
    // case) for the family schema, else a project's schema. Each answers 0 or a status code; Fetch
    // answers SQL_NO_DATA when there is no such filter.
    int Fetch(int type, const CString& filterName, const CString& schema = CString());
    // Adds or replaces the filter of this type and name.
    int Store(const CString& schema = CString());
    static int Remove(int type, const CString& filterName, const CString& schema = CString());
    // The names of the type's filters, sorted.
    static int Names(int type, std::vector<CString>& out, const CString& schema = CString());
    // The name a table uses when the user chose none.
    static CString GetDefaultName(int type);

    // The object kind (DbClass) of a view type's rows: channels are chromatograms (3), results (4),
    // sample sets (18), injections (20), result sets (21), methods (17), custom fields (28), sign-offs
    // (31), validation results (51) and studies (52); the curve types and view filters keep their
    // numbers. 0 for a type without database objects of its own (the audit trail's included).
    static int ViewFilterTypeToDbClass(int viewType);

    // The same with a connection at hand (on the schema where the filter lives).
    int Fetch(SqlConnection& connection, int type, const CString& filterName);
    int Store(SqlConnection& connection);
    static int Remove(SqlConnection& connection, int type, const CString& filterName);
    static int Names(SqlConnection& connection, int type, std::vector<CString>& out);

    // The values typed for the "?" cells, in the order of the cells (row by row).
    std::vector<CString> justInValues;

    // Builds the statement of the filter's rows in `schema` (a project's, or the shared one), rows first to
    // last (1-based) or every row when both are -1. Answers 0; SQL_ERR_IDENTIFIER for a schema that can be
    // no name; SQL_ERR_STATEMENT for a column or order the view type cannot read; FIELD_INVALID for a
    // condition cell that is no condition on its field, `GetStatementError` saying why.
    int BuildStatement(const CString& schema, int first, int last);
    // The same over `catalogue`, the view type's catalogue with a project's custom fields added.
    int BuildStatement(const ViewCatalogueEntry& catalogue, const CString& schema, int first, int last);
    // The statement last built; the project, the widening and the page are set on it before rendering.
    ViewQuery& GetStatement() { return m_statement; }
    const CString& GetStatementError() const { return m_statementError; }

private:
    ViewQuery m_statement;
    CString m_statementError;
};
