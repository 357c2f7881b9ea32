// The project tables an object archive may carry, and how their rows link to one another: which column
// holds a row's own id, which columns point at rows of other tables, and which links a row cannot live
// without. The archive reader refuses any other table, and the store gives every row a new id of the
// target project and follows these links to keep the copied objects joined.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct ArchiveTable
{
    QString name;
    QString idColumn;          // the row's own id, empty for a table keyed by its links
    QStringList requiredLinks; // a row whose link here points outside the archive is not stored
};

namespace ArchiveTables {

// The tables in the order the store writes them: every table after those its rows point at.
const std::vector<ArchiveTable>& All();
// The table of that name (upper case), nullptr for one an archive may not carry.
const ArchiveTable* Find(const QString& name);
// The table a link column points at; empty for a column that is not a link. `table` resolves the
// links to the table itself (a newer version, the next sample set).
QString LinkTarget(const QString& table, const QString& column);
// Links to rows that are never archived (calibrations, curves): the copy stores them empty.
bool IsDroppedLink(const QString& column);
// Columns of a date and time, kept in the archive as ISO text.
bool IsTimestamp(const QString& column);

} // namespace ArchiveTables
