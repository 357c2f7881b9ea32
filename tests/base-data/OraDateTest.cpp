// Dates of the result audit viewer: calendar month steps, the short-date text a date field shows and
// reads, and the archived form.
#include <base/data/OraDate.h>
#include <framework/core/CArchive.h>
#include <gtest/gtest.h>

namespace {

// The time is fixed at 14:30 rather than midnight, so a month step that lost the time of day would
// show.
OraDate at(int year, int month, int day)
{
    return OraDate(QDateTime(QDate(year, month, day), QTime(14, 30)), CString("UTC"));
}

TEST(OraDateTest, ThreeMonthsBackFollowTheCalendar)
{
    struct Case
    {
        OraDate from;
        QDate expected;
    };
    // Where the target month is shorter, the day falls back to its last one: 31 May less three
    // months is 29 February in 2024 and 28 February in 2023, and 31 July gives 30 April.
    const Case cases[] = {
        {at(2025, 1, 15), QDate(2024, 10, 15)},
        {at(2024, 5, 31), QDate(2024, 2, 29)},
        {at(2023, 5, 31), QDate(2023, 2, 28)},
        // A century year is no leap year unless divisible by 400.
        {at(2100, 5, 31), QDate(2100, 2, 28)},
        {at(2000, 5, 31), QDate(2000, 2, 29)},
        {at(2024, 7, 31), QDate(2024, 4, 30)},
    };
    for (const Case& c : cases) {
        // AddMonths changes the date in place, so it works on a copy of the constant case.
        OraDate date = c.from;
        date.AddMonths(-3);
        SCOPED_TRACE(c.from.DateTime().toString(Qt::ISODate).toStdString());
        EXPECT_EQ(date.DateTime().date(), c.expected);
        EXPECT_EQ(date.DateTime().time(), QTime(14, 30)) << "the time of day stays";
        EXPECT_EQ(date.Zone(), CString("UTC")) << "the zone stays";
    }
}

TEST(OraDateTest, TheShortDateTextReadsBackAndOtherTextIsUnset)
{
    const OraDate date = at(2031, 12, 9);
    // The text comes from ShortDateText itself, so the round trip holds whatever format that uses.
    const OraDate read = OraDate::FromText(date.ShortDateText());
    ASSERT_TRUE(read.IsSet()) << date.ShortDateText().GetString();
    EXPECT_EQ(read.DateTime().date(), QDate(2031, 12, 9)) << "four-digit years keep the century";
    EXPECT_EQ(OraDate::FromText("2024-02-29").DateTime().date(), QDate(2024, 2, 29));
    // 2023 is no leap year. An impossible day must leave the date unset, not slide to a
    // neighbouring one.
    EXPECT_FALSE(OraDate::FromText("2023-02-29").IsSet());
    EXPECT_FALSE(OraDate::FromText("yesterday").IsSet());
    EXPECT_TRUE(OraDate().ShortDateText().IsEmpty());
}

TEST(OraDateTest, UnsetOrdersFirstAndTheArchiveKeepsDateAndZone)
{
    // Both directions are checked, since an order that answered true for each pair would pass the
    // first line alone.
    EXPECT_TRUE(OraDate() < at(1990, 1, 1));
    EXPECT_FALSE(at(1990, 1, 1) < OraDate());
    EXPECT_TRUE(at(1990, 1, 1) < at(1990, 1, 2));

    for (const OraDate& date : {at(2024, 2, 29), OraDate()}) {
        CArchive out(CArchive::store);
        out << date;
        out.Close();
        CArchive in(out.GetFile()->GetData());
        // The target starts as a set date, so reading the unset one has to clear it; a
        // default-constructed target would pass even if nothing were read.
        OraDate read = at(1970, 1, 1);
        in >> read;
        EXPECT_EQ(read, date);
        EXPECT_EQ(read.IsSet(), date.IsSet());
        EXPECT_EQ(read.Zone(), date.Zone());
    }
}

} // namespace
