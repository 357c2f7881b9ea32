// A date and time of day as the database and the date fields of windows hold it, with the name of its
// time zone (empty for local time). An unset date compares before every set one. Month steps follow the
// calendar: a day the target month lacks becomes that month's last day (31 May back three months is
// 29 February in a leap year, 28 February otherwise, century years included).
#pragma once

#include <QDateTime>
#include <framework/core/CString.h>

class CArchive;

class OraDate
{
public:
    OraDate() = default;
    explicit OraDate(const QDateTime& value, const CString& zone = CString());

    // Now, on this computer's clock, in local time; `zone` names the zone kept with it.
    static OraDate GetCurrentDateTime(const CString& zone);
    // The text a date field shows: the locale's short date (a date control's text), or the ISO form
    // "yyyy-MM-dd[ HH:mm:ss]". Unset when the text is none of them.
    static OraDate FromText(const CString& text);

    bool IsSet() const { return m_value.isValid(); }
    const QDateTime& DateTime() const { return m_value; }
    const CString& Zone() const { return m_zone; }
    // The locale's short-date form with the year in four digits, as date fields show and read it.
    static QString ShortDateFormat();
    // The date in that form; empty when unset.
    CString ShortDateText() const;

    // Calendar steps; the time of day and the zone stay. An unset date stays unset.
    OraDate& AddMonths(int months);
    OraDate& AddDays(int days);
    OraDate& AddYears(int years);

    friend bool operator==(const OraDate& a, const OraDate& b) { return a.m_value == b.m_value; }
    friend bool operator<(const OraDate& a, const OraDate& b);
    friend bool operator>(const OraDate& a, const OraDate& b) { return b < a; }

    // The archived form: the date and time as "yyyy-MM-dd HH:mm:ss" text (empty when unset), then the
    // zone's name.
    friend CArchive& operator<<(CArchive& ar, const OraDate& date);
    friend CArchive& operator>>(CArchive& ar, OraDate& date);

private:
    QDateTime m_value;
    CString m_zone;
};
