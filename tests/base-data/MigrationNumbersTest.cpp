// Each library numbers its migrations within its own range of db/README.md, so that work in parallel
// cannot give two migrations one number or apply them in an order nobody wrote them for.
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <base/data/Migrations.h>
#include <gtest/gtest.h>
#include <map>
#include <tests/support/TestEnvironment.h>

namespace {

// Both ends belong to the range, so 1-99 admits 1 and 99 but not 100.
struct Range
{
    int first = 0;
    int last = 0;
};

// The README's table: "| 0001-0099 | base-data |", one range for one or more libraries; a library may
// have several.
std::multimap<QString, Range> rangesOfTheReadme()
{
    QFile readme(kwtest::sourceDir() + QStringLiteral("/db/README.md"));
    std::multimap<QString, Range> ranges;
    // An unreadable README gives an empty map rather than an error; the caller's check on the size
    // turns that into a failure.
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text))
        return ranges;
    // The heading and the dashed separator have no pair of four-digit numbers and so do not match.
    // The closing anchor also keeps out a row with a third column.
    static const QRegularExpression row(QStringLiteral(R"(^\|\s*(\d{4})-(\d{4})\s*\|\s*([^|]+?)\s*\|\s*$)"));
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(u'\n')) {
        const QRegularExpressionMatch match = row.match(line);
        if (!match.hasMatch())
            continue;
        // A cell such as "a, b" gives both libraries an entry with the same range. The trim
        // matters because the name is later compared as a prefix.
        for (const QString& library : match.captured(3).split(u','))
            ranges.emplace(library.trimmed(), Range{match.captured(1).toInt(), match.captured(2).toInt()});
    }
    return ranges;
}

// What is wrong with the migrations' names, one line each: a name of no known library, a number outside
// its library's range, a number taken twice.
QStringList misnumbered(const QStringList& names, const std::multimap<QString, Range>& ranges)
{
    QStringList faults;
    std::map<int, QString> taken;
    // Library names contain hyphens themselves, so the second group takes library and description
    // together; the known names then decide where the library ends.
    static const QRegularExpression shape(QStringLiteral(R"(^(\d{4})-(.+)\.sql$)"));
    for (const QString& name : names) {
        const QRegularExpressionMatch match = shape.match(name);
        if (!match.hasMatch()) {
            faults << name + QStringLiteral(": not NNNN-<library>-<what>.sql");
            continue;
        }
        const int number = match.captured(1).toInt();
        // The hyphen is part of the prefix, so a library "model" would not claim "models-x". For
        // "0100-model-data-b.sql" the text "model-data-b" starts with "model-data-", which names
        // the owner.
        const auto owner = std::find_if(ranges.begin(), ranges.end(), [&](const auto& range) {
            return match.captured(2).startsWith(range.first + u'-');
        });
        if (owner == ranges.end()) {
            faults << name + QStringLiteral(": no library of the README's table");
        } else {
            // One range that fits is enough: 500 misses 100-199 but lies in 500-599, so it is no
            // fault for model-data.
            const auto [first, last] = ranges.equal_range(owner->first);
            if (std::none_of(first, last, [&](const auto& range) {
                    return number >= range.second.first && number <= range.second.last;
                }))
                faults << name + QStringLiteral(": outside %1's range").arg(owner->first);
        }
        // The first holder of a number stays in the map, so later ones are reported against it. A
        // name already faulted above is checked here too and can give two lines.
        if (const auto [it, added] = taken.emplace(number, name); !added)
            faults << name + QStringLiteral(": the number of ") + it->second;
    }
    return faults;
}

TEST(MigrationNumbers, EachLibraryKeepsToItsRangeAndEachNumberIsTakenOnce)
{
    const std::multimap<QString, Range> ranges = rangesOfTheReadme();
    // Without the table, every migration would be reported as belonging to no library, which would
    // hide the real cause.
    ASSERT_GE(ranges.size(), 4u) << "the README's table of ranges";
    // The kinds are checked apart because their numbers are independent: both a shared and a
    // project migration may be 0001.
    for (const auto kind : {Migrations::SchemaKind::Shared, Migrations::SchemaKind::Project}) {
        const QStringList names = Migrations::Available(kind);
        ASSERT_FALSE(names.isEmpty());
        EXPECT_EQ(misnumbered(names, ranges).join(u'\n').toStdString(), "");
    }
}

TEST(MigrationNumbers, AStrayOrDoubledNumberIsNamed)
{
    const std::multimap<QString, Range> ranges = {
        {"base-data", {1, 99}}, {"model-data", {100, 199}}, {"model-data", {500, 599}}};
    EXPECT_EQ(misnumbered({"0001-base-data-a.sql", "0100-model-data-b.sql", "0500-model-data-c.sql"}, ranges),
              QStringList());
    EXPECT_EQ(misnumbered({"0300-model-data-d.sql"}, ranges),
              QStringList{"0300-model-data-d.sql: outside model-data's range"});
    // The owner comes from the name, not from the number: 240 lies in no range here, yet the fault
    // names base-data.
    EXPECT_EQ(misnumbered({"0240-base-data-purge.sql"}, ranges),
              QStringList{"0240-base-data-purge.sql: outside base-data's range"});
    EXPECT_EQ(misnumbered({"0101-model-data-a.sql", "0101-model-data-b.sql"}, ranges),
              QStringList{"0101-model-data-b.sql: the number of 0101-model-data-a.sql"});
    EXPECT_EQ(misnumbered({"0050-nobody-a.sql"}, ranges),
              QStringList{"0050-nobody-a.sql: no library of the README's table"});
}

} // namespace
