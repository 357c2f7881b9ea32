// Turning a view filter into its statement: every table and column comes from the view type's catalogue,
// every condition text becomes a typed predicate with a bound value.
#include <base/data/SqlIdentifier.h>
#include <base/data/SqlStatus.h>
#include <map>
#include <model/data/ViewCondition.h>
#include <model/data/ViewFilter.h>
#include <set>

namespace {

// Finds the field an order names, either as "table.column" or by the field's own name; the latter
// counts only for fields with an id. The first match in the catalogue wins, and the pointer lives
// as long as `entry`.
const FieldDef* fieldNamed(const ViewCatalogueEntry& entry, const CString& name)
{
    for (const FieldDef& field : entry.fields) {
        const CString qualified = field.table + "." + field.column;
        if (name == qualified || (field.id != 0 && name == field.GetName()))
            return &field;
    }
    return nullptr;
}

} // namespace

int ViewFilter::BuildStatement(const CString& schema, int first, int last)
{
    const ViewCatalogueEntry* entry = ViewCatalogue::For(Type);
    if (!entry) {
        // Emptied here too, so a failed call does not leave the statement of an earlier one.
        m_statement = ViewQuery{};
        m_statementError = CString();
        return SQL_ERR_STATEMENT;
    }
    return BuildStatement(*entry, schema, first, last);
}

// Fills m_statement step by step and returns at the first fault, so the statement is usable only
// after 0.
int ViewFilter::BuildStatement(const ViewCatalogueEntry& catalogue, const CString& schema, int first,
                               int last)
{
    m_statement = ViewQuery{};
    m_statementError = CString();
    const ViewCatalogueEntry* entry = &catalogue;
    // The schema becomes part of the statement's text and cannot be bound, so it has to be a valid
    // identifier. An empty one is accepted and gives table names without a prefix.
    if (!schema.IsEmpty() && !SqlIdentifier::IsValid(schema.toQString()))
        return SQL_ERR_IDENTIFIER;

    ViewQuery& q = m_statement;
    q.schema = CString(SqlIdentifier::Canonical(schema.toQString()));
    q.baseTable = entry->baseTable;
    q.key = {entry->baseTable, entry->keyColumn};
    q.removedColumn = entry->removedColumn;
    // Gathers the tables the statement reads; the joins are chosen from it at the end.
    std::set<CString> used;
    if (!entry->hiddenMarkTable.IsEmpty()) {
        q.hiddenMark = {entry->hiddenMarkTable, entry->hiddenMarkColumn};
        used.insert(entry->hiddenMarkTable);
    }

    std::vector<const FieldDef*> fields;
    for (int id : columns) {
        const FieldDef* field = entry->Field(id);
        // An unknown id ends the build instead of being skipped: cells and OR conditions refer to
        // columns by position, and a gap would shift them.
        if (!field)
            return SQL_ERR_STATEMENT;
        fields.push_back(field);
        q.columns.push_back({field->table, field->column});
        used.insert(field->table);
    }

    // Cells of a row must all hold; any row may.
    std::map<int, std::vector<const ViewCell*>> byRow;
    for (const ViewCell& cell : cells)
        byRow[cell.row].push_back(&cell);
    // Counts the "?" cells over all rows. The map runs by row number, so a "?" in row 0 takes the
    // first value even when a cell of row 1 is stored before it.
    size_t justIn = 0;
    for (const auto& [row, rowCells] : byRow) {
        std::vector<ViewPredicate> terms;
        for (const ViewCell* cell : rowCells) {
            if (cell->column < 0 || cell->column >= int(fields.size()))
                return SQL_ERR_STATEMENT;
            CString text = cell->text;
            text.Trim();
            if (text.IsEmpty())
                continue;
            if (ViewCondition::AsksForValue(text)) {
                if (justIn >= justInValues.size()) {
                    m_statementError = "A value is needed";
                    return FIELD_INVALID;
                }
                // Replaced before parsing, so "<= ?" with 5 is read and checked just like "<= 5".
                text = ViewCondition::WithValue(text, justInValues[justIn++]);
            }
            ViewPredicate predicate;
            if (const int rc = ViewCondition::Parse(*fields[cell->column], text, predicate, m_statementError))
                return rc;
            terms.push_back(predicate);
        }
        if (!terms.empty())
            q.rows.push_back(std::move(terms));
    }
    // All these texts form one OR group, across columns too, which must hold together with the
    // rows above.
    for (const OrCondition& condition : orConditions) {
        if (condition.column < 0 || condition.column >= int(fields.size()))
            return SQL_ERR_STATEMENT;
        for (const CString& text : condition.texts) {
            ViewPredicate predicate;
            if (const int rc =
                    ViewCondition::Parse(*fields[condition.column], text, predicate, m_statementError))
                return rc;
            q.anyOf.push_back(predicate);
        }
    }

    // Only the user's directions sort; the others mark columns the program added or keeps hidden.
    for (const OrderBy& order : orders) {
        if (order.direction != 0 && order.direction != 1)
            continue;
        const FieldDef* field = fieldNamed(*entry, order.name);
        if (!field)
            return SQL_ERR_STATEMENT;
        q.orders.push_back({{field->table, field->column}, order.direction == 1});
        // An order may name a column that is not shown, so its table may still need a join.
        used.insert(field->table);
    }

    // Pages are only stable when no two rows sort alike.
    if (!entry->secondKeyColumn.IsEmpty()) {
        // The base key alone does not tell such rows apart. Clearing keyIsUnique stops the query
        // from choosing a page by that key, which would bring in every row sharing it.
        q.orders.push_back({{entry->baseTable, entry->secondKeyColumn}, false});
        q.keyIsUnique = false;
    }

    // The base table stands in FROM itself and needs no join.
    used.erase(entry->baseTable);
    q.joins = ViewCatalogue::JoinsReaching(entry->joins, used);
    // Rows 11 to 20 give a count of 10, and `last` one below `first` gives an empty page. With -1
    // for both the page stays unset.
    if (first >= 1 && last >= first - 1) {
        q.first = first;
        q.count = last - first + 1;
    }
    return 0;
}
