/*
 * Answers questions about tables and columns from fixed lists in static locals, built on first use
 * and not changed afterwards. Find searches the list that All returns, while the column questions
 * use sets of their own, so a new table may need entries in more than one place.
 */
#include <QHash>
#include <QSet>
#include <interchange/ArchiveTables.h>

namespace ArchiveTables {

const std::vector<ArchiveTable>& All()
{
    static const std::vector<ArchiveTable> tables = {
        {"METHOD", "ID", {}},       {"CUSTOMFIELD", "ID", {}},
        {"VIEWFILTER", {}, {}},     {"SAMPLESET", "ID", {}},
        {"VIAL", "ID", {}},         {"VIAL_AMOUNT", {}, {"VIAL_ID"}},
        {"INJECTION", "ID", {}},    {"INJ2SSET", {}, {"INJ_ID", "SSET_ID"}},
        {"CHROMATOGRAM", "ID", {}}, {"CHROMDATA", {}, {"CHROM_ID"}},
        {"RESULTSET", "ID", {}},    {"RESULT", "ID", {}},
        {"PEAK", {}, {"RES_ID"}},
    };
    return tables;
}

const ArchiveTable* Find(const QString& name)
{
    // Names are compared exactly, case included.
    for (const ArchiveTable& table : All())
        if (table.name == name)
            return &table;
    return nullptr;
}

QString LinkTarget(const QString& table, const QString& column)
{
    static const QHash<QString, QString> links = {
        {"SAMPLESET_ID", "SAMPLESET"}, {"SSET_ID", "SAMPLESET"}, {"FOLLOWING_ID", "SAMPLESET"},
        {"VIAL_ID", "VIAL"},           {"INJ_ID", "INJECTION"},  {"CHROM_ID", "CHROMATOGRAM"},
        {"RESULTSET_ID", "RESULTSET"}, {"RES_ID", "RESULT"},     {"RESULT_ID", "RESULT"},
        {"MAIN_RESULT_ID", "RESULT"},  {"METHOD_ID", "METHOD"},  {"INSTMETH_ID", "METHOD"},
        {"PROCMETH_ID", "METHOD"},
    };
    // This link depends on the caller's table, so it cannot sit in the map: for METHOD the answer
    // is METHOD, for RESULT it is RESULT.
    if (column == QLatin1String("SUPERSEDED_BY"))
        return table;
    return links.value(column);
}

bool IsDroppedLink(const QString& column)
{
    // LinkTarget's map holds none of these and answers empty for them, so only this set marks them
    // as links.
    static const QSet<QString> dropped = {"CALIB_ID", "CURVE_ID", "ORIGIN_ID"};
    return dropped.contains(column);
}

bool IsTimestamp(const QString& column)
{
    static const QSet<QString> stamps = {"ACQUIRED", "INJECTED", "STORED", "CREATED", "PROCESSED"};
    return stamps.contains(column);
}

} // namespace ArchiveTables
