#include <model/data/ViewQuery.h>

namespace {

QString columnText(const ViewColumnRef& ref)
{
    if (ref.table.IsEmpty())
        return QStringLiteral("NULL");
    return ref.table.toQString() + u'.' + ref.column.toQString();
}

QString bindValue(ViewQuery::Text& text, const QVariant& value)
{
    const QString name = QStringLiteral("V%1").arg(text.binds.size() + 1);
    text.binds.emplace_back(name, value);
    return u':' + name;
}

QString predicateText(ViewQuery::Text& text, const ViewPredicate& p)
{
    const QString column = columnText(p.column);
    const QString op = p.op.toQString();
    // A column read as NULL is null on every row: only IS NULL holds. Comparing with a bare NULL instead
    // would leave PostgreSQL guessing the value's type.
    if (p.column.table.IsEmpty())
        return op == QLatin1String("IS NULL") ? QStringLiteral("1 = 1") : QStringLiteral("1 = 0");
    if (op.startsWith(QLatin1String("IS ")))
        return column + u' ' + op;
    if (op == QLatin1String("IN")) {
        QStringList names;
        for (const QVariant& value : p.value.toList())
            names << bindValue(text, value);
        return column + QStringLiteral(" IN (") + names.join(QStringLiteral(", ")) + u')';
    }
    return column + u' ' + op + u' ' + bindValue(text, p.value);
}

} // namespace

void ViewQuery::ReadAsNull(const ViewColumnRef& missing)
{
    const auto blank = [&](ViewColumnRef& ref) {
        if (ref.table == missing.table && ref.column == missing.column)
            ref = ViewColumnRef{};
    };
    for (ViewColumnRef& column : columns)
        blank(column);
    for (std::vector<ViewPredicate>& row : rows)
        for (ViewPredicate& p : row)
            blank(p.column);
    for (ViewPredicate& p : anyOf)
        blank(p.column);
    for (ViewOrder& order : orders)
        blank(order.column);
}

bool ViewQuery::pagesOnBase() const
{
    if (count < 0 || joins.empty() || !keyIsUnique || key.table.IsEmpty())
        return false;
    if (!hiddenMark.table.IsEmpty() && hiddenMark.table != baseTable)
        return false;
    const auto onBase = [&](const ViewColumnRef& ref) {
        return ref.table.IsEmpty() || ref.table == baseTable;
    };
    for (const std::vector<ViewPredicate>& row : rows)
        for (const ViewPredicate& p : row)
            if (!onBase(p.column))
                return false;
    for (const ViewPredicate& p : anyOf)
        if (!onBase(p.column))
            return false;
    for (const ViewOrder& o : orders)
        if (!onBase(o.column))
            return false;
    return onBase(whereIds);
}

QString ViewQuery::orderBy() const
{
    QStringList order;
    // A column read as NULL sorts nothing, and PostgreSQL refuses a constant to sort by.
    for (const ViewOrder& o : orders)
        if (!o.column.table.IsEmpty())
            order << columnText(o.column) + (o.descending ? QStringLiteral(" DESC") : QString());
    // Pages are only stable when no two rows sort alike.
    if (!key.table.IsEmpty())
        order << columnText(key);
    return order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(u',');
}

std::set<CString> ViewQuery::conditionTables() const
{
    std::set<CString> tables{hiddenMark.table, whereIds.table};
    for (const std::vector<ViewPredicate>& row : rows)
        for (const ViewPredicate& p : row)
            tables.insert(p.column.table);
    for (const ViewPredicate& p : anyOf)
        tables.insert(p.column.table);
    return tables;
}

QString ViewQuery::fromAndWhere(Text& text, const std::vector<ViewJoin>& joined, bool keyedPage) const
{
    const QString schemaPrefix = schema.IsEmpty() ? QString() : schema.toQString() + u'.';
    // The shared project list comes first: its one row for the project gives every row its project.
    QString sql = QStringLiteral(" FROM ");
    if (!project.isNull())
        sql += QStringLiteral(" Corlinth.ProjectInfo, ");
    sql += schemaPrefix + baseTable.toQString();
    for (const ViewJoin& join : joined) {
        sql += QStringLiteral(" LEFT JOIN %1%2 ON %2.%3 = %4.%5")
                   .arg(schemaPrefix, join.table.toQString(), join.column.toQString(),
                        join.toTable.toQString(), join.toColumn.toQString());
        // The kind is the catalogue's own number, never a value from outside.
        if (!join.whenColumn.IsEmpty())
            sql += QStringLiteral(" AND %1.%2 = %3")
                       .arg(join.toTable.toQString(), join.whenColumn.toQString())
                       .arg(join.whenValue);
    }

    QStringList conditions;
    if (!removedColumn.IsEmpty() && !includeRemoved)
        conditions << baseTable.toQString() + u'.' + removedColumn.toQString() + QStringLiteral(" = 0");
    // The base tables' removal marks are never null, and compared as they are their index finds the rows
    // shown in key order; a joined table's mark is null where the join reaches no row.
    if (!hiddenMark.table.IsEmpty())
        conditions << (hiddenMark.table == baseTable
                           ? columnText(hiddenMark) + QStringLiteral(" = 0")
                           : QStringLiteral("COALESCE(%1, 0) = 0").arg(columnText(hiddenMark)));
    if (!whereIds.table.IsEmpty())
        conditions << columnText(whereIds) + QStringLiteral(" IN (SELECT ID FROM %1)").arg(kWhereIdsTable);
    QStringList alternatives;
    for (const std::vector<ViewPredicate>& row : rows) {
        QStringList terms;
        for (const ViewPredicate& p : row)
            terms << predicateText(text, p);
        if (!terms.isEmpty())
            alternatives << u'(' + terms.join(QStringLiteral(" AND ")) + u')';
    }
    QStringList either;
    for (const ViewPredicate& p : anyOf)
        either << predicateText(text, p);
    if (!either.isEmpty())
        conditions << u'(' + either.join(QStringLiteral(" OR ")) + u')';
    if (!alternatives.isEmpty())
        conditions << (alternatives.size() == 1 ? alternatives.front()
                                                : u'(' + alternatives.join(QStringLiteral(" OR ")) + u')');
    if (keyedPage) {
        // Paging over the joined rows would join every row before the page; the page's keys are chosen on
        // the base table alone, and only those rows are joined.
        const QString where = conditions.isEmpty()
                                  ? QString()
                                  : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        conditions = {columnText(key) +
                      QStringLiteral(" IN (SELECT %1 FROM %2%3%4%5 LIMIT %6 OFFSET %7)")
                          .arg(columnText(key), schemaPrefix, baseTable.toQString(), where, orderBy())
                          .arg(count)
                          .arg(qMax(first, 1) - 1)};
    }

    if (!project.isNull()) {
        text.binds.emplace_back(QStringLiteral("PROJECT"), project);
        if (conditions.isEmpty())
            return sql + QStringLiteral(" WHERE Corlinth.ProjectInfo.NAME = :PROJECT ");
        return sql + QStringLiteral(" WHERE  Corlinth.ProjectInfo.NAME = :PROJECT AND ") +
               conditions.join(QStringLiteral(" AND "));
    }
    if (conditions.isEmpty())
        return sql;
    return sql + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

ViewQuery::Text ViewQuery::Render() const
{
    Text text;
    QStringList selected;
    for (const ViewColumnRef& column : columns)
        selected << columnText(column);
    const bool keyedPage = pagesOnBase();
    text.sql =
        QStringLiteral("SELECT ") + selected.join(u',') + fromAndWhere(text, joins, keyedPage) + orderBy();
    if (count >= 0 && !keyedPage)
        text.sql += QStringLiteral(" LIMIT %1 OFFSET %2").arg(count).arg(qMax(first, 1) - 1);
    return text;
}

ViewQuery::Text ViewQuery::RenderCount() const
{
    Text text;
    // Every join reaches at most one row: the count reads only the tables its conditions need.
    text.sql = QStringLiteral("SELECT COUNT(*)") +
               fromAndWhere(text, ViewCatalogue::JoinsReaching(joins, conditionTables()));
    return text;
}
