/*
 * Turns dates into text and back for date fields and archives, and steps them by calendar units.
 * Fields use the form from ShortDateFormat for both writing and reading, while archives use one
 * fixed form that no locale changes. An invalid QDateTime stands for an unset date throughout.
 */
#include <QLocale>
#include <base/data/OraDate.h>
#include <framework/core/CArchive.h>

namespace {

const QString kOraDateIsoForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

OraDate::OraDate(const QDateTime& value, const CString& zone) : m_value(value), m_zone(zone) {}

OraDate OraDate::GetCurrentDateTime(const CString& zone)
{
    return OraDate(QDateTime::currentDateTime(), zone);
}

OraDate OraDate::FromText(const CString& text)
{
    const QString trimmed = text.toQString().trimmed();
    // The locale's form is tried first, then the ISO form with a time, then the ISO date alone; a
    // text without a time gives midnight.
    QDate day = QLocale().toDate(trimmed, ShortDateFormat());
    if (day.isValid())
        return OraDate(QDateTime(day, QTime(0, 0)));
    const QDateTime full = QDateTime::fromString(trimmed, kOraDateIsoForm);
    if (full.isValid())
        return OraDate(full);
    day = QDate::fromString(trimmed, Qt::ISODate);
    return day.isValid() ? OraDate(QDateTime(day, QTime(0, 0))) : OraDate();
}

QString OraDate::ShortDateFormat()
{
    // For example dd/MM/yy becomes dd/MM/yyyy. A format that already has yyyy is left alone, since
    // the replacement would double it.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // A two-digit year would be read back in the wrong century.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

CString OraDate::ShortDateText() const
{
    return IsSet() ? CString(QLocale().toString(m_value.date(), ShortDateFormat())) : CString();
}

OraDate& OraDate::AddMonths(int months)
{
    if (IsSet())
        m_value = m_value.addMonths(months);
    return *this;
}

OraDate& OraDate::AddDays(int days)
{
    if (IsSet())
        m_value = m_value.addDays(days);
    return *this;
}

OraDate& OraDate::AddYears(int years)
{
    if (IsSet())
        m_value = m_value.addYears(years);
    return *this;
}

bool operator<(const OraDate& a, const OraDate& b)
{
    // Two unset dates answer false both ways, which keeps this a strict ordering fit for sorting.
    if (!a.IsSet() || !b.IsSet())
        return !a.IsSet() && b.IsSet();
    return a.m_value < b.m_value;
}

CArchive& operator<<(CArchive& ar, const OraDate& date)
{
    ar << CString(date.IsSet() ? date.m_value.toString(kOraDateIsoForm) : QString());
    ar << date.m_zone;
    return ar;
}

CArchive& operator>>(CArchive& ar, OraDate& date)
{
    CString text;
    ar >> text;
    ar >> date.m_zone;
    date.m_value = text.IsEmpty() ? QDateTime() : QDateTime::fromString(text.toQString(), kOraDateIsoForm);
    return ar;
}
