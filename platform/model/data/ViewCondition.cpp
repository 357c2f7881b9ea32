/*
 * Turns the text of a filter cell into a predicate with a typed value. Parse takes the operator
 * off the front with takeOperator, deals with NULL, lists and patterns in that order, and leaves
 * the plain comparison for last; toValue converts the text to the field's type on the way.
 * AsksForValue and WithValue split the cell with the same takeOperator, so a "?" is found and
 * replaced behind the same operator that Parse sees afterwards. Nothing is kept between calls.
 */
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTimeZone>
#include <base/data/SqlStatus.h>
#include <model/data/ViewCondition.h>

namespace ViewCondition {

namespace {

// Longer operators first, so "<=" is not read as "<".
const char* const kOperators[] = {
    "IS NOT", "IS", "NOT LIKE", "LIKE", "IN", "<=", ">=", "<>", "!=", "=", "<", ">"};

// Cuts the operator off the front of `text` and returns it in the spelling of the table: "<= 5"
// gives "<=" and leaves "5". Without an operator the result is empty and `text` stays as it was.
// The text must come trimmed, as leading blanks are not skipped.
QString takeOperator(QString& text)
{
    for (const char* op : kOperators) {
        const QString name = QString::fromLatin1(op);
        if (!text.startsWith(name, Qt::CaseInsensitive))
            continue;
        // A word operator must stand apart from its value; IN may touch its list.
        if (name.at(0).isLetter() && text.size() > name.size() && !text.at(name.size()).isSpace() &&
            !(name == QLatin1String("IN") && text.at(name.size()) == u'('))
            continue;
        // IN and IS are operators only before a list and NULL: otherwise the words are text to match.
        const QString rest = text.mid(name.size()).trimmed();
        // "IN PROGRESS" thus stays whole and is compared as text.
        if (name == QLatin1String("IN") && !rest.startsWith(u'('))
            continue;
        if (name.startsWith(QLatin1String("IS")) &&
            rest.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0)
            continue;
        text = rest;
        // Both spellings of "not equal" become one, so Parse has to test for "<>" only.
        return name == QLatin1String("!=") ? QStringLiteral("<>") : name;
    }
    return {};
}

// A value written in quotes is the text between them, doubled quotes standing for one.
QString unquote(const QString& text)
{
    // The size test keeps a lone quote from counting as both the opening and the closing one. "''"
    // gives an empty text.
    if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\''))
        return text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return text;
}

bool isNumeric(int type)
{
    return type == FieldTypeInt || type == FieldTypeShort || type == FieldTypeId || type == FieldTypeBool ||
           type == FieldTypeEnum || type == FieldTypeDouble;
}

// Returns false when the text does not read as the field's type. `out` may already hold a 0 by
// then, so it counts only after true.
bool toValue(const FieldDef& field, const QString& text, QVariant& out)
{
    bool ok = false;
    switch (field.type) {
    case FieldTypeInt:
    case FieldTypeShort:
    case FieldTypeBool:
        out = text.toInt(&ok);
        return ok;
    case FieldTypeId:
        // Read as unsigned and then widened, so an id such as 3000000000 stays positive.
        out = qint64(text.toUInt(&ok));
        return ok;
    case FieldTypeEnum: {
        out = text.toInt(&ok);
        int value = 0;
        // A number is taken as it is; only other text is looked up among the enum's names.
        if (!ok && field.GetEnumDefs().GetValue(CString(text), value)) {
            out = value;
            ok = true;
        }
        return ok;
    }
    case FieldTypeDouble:
        out = QLocale::c().toDouble(text, &ok);
        return ok;
    case FieldTypeDate: {
        QDateTime date = QDateTime::fromString(text, Qt::ISODate);
        if (!date.isValid())
            date = QDateTime::fromString(text, QStringLiteral("MM/dd/yyyy"));
        if (!date.isValid())
            return false;
        // Changes the zone but not the clock reading: 08:00 typed becomes 08:00 UTC, whatever the
        // zone of the machine.
        date.setTimeZone(QTimeZone::utc());
        out = date;
        return true;
    }
    default:
        out = text;
        return true;
    }
}

// The values of "(a, b, 'c, d')": a value in quotes runs to its closing quote (doubled quotes inside
// it stand for one), so commas and apostrophes belong to it; an unquoted value runs to the next comma.
bool splitList(const QString& text, QStringList& out)
{
    if (!text.startsWith(u'(') || !text.endsWith(u')'))
        return false;
    const QString inner = text.mid(1, text.size() - 2);
    qsizetype at = 0;
    while (true) {
        while (at < inner.size() && inner.at(at).isSpace())
            ++at;
        qsizetype end = at;
        if (at < inner.size() && inner.at(at) == u'\'') {
            // In "'it''s, ok', b" the scan steps over the doubled quote and the comma, and stops
            // at the quote behind "ok".
            for (end = at + 1; end < inner.size(); ++end)
                if (inner.at(end) == u'\'' && !(end + 1 < inner.size() && inner.at(end + 1) == u'\''))
                    break;
                else if (inner.at(end) == u'\'')
                    ++end;
            if (end >= inner.size())
                return false;
            ++end;
        }
        const qsizetype comma = inner.indexOf(u',', end);
        const QString value = inner.mid(at, (comma < 0 ? inner.size() : comma) - at).trimmed();
        // "()" and "(1,,2)" are refused, so a list that passes has at least one value. A quoted
        // empty text still has its two quotes here and is accepted.
        if (value.isEmpty())
            return false;
        out << value;
        if (comma < 0)
            return true;
        at = comma + 1;
    }
}

int parseList(const FieldDef& field, const QString& text, ViewPredicate& out, CString& message)
{
    QStringList values;
    if (!splitList(text, values)) {
        message = "IN needs its values in parentheses, separated by commas";
        return FIELD_INVALID;
    }
    QVariantList bound;
    for (const QString& value : values) {
        QVariant typed;
        if (!toValue(field, unquote(value), typed)) {
            message = CString(QStringLiteral("\"%1\" is no value of this field").arg(unquote(value)));
            return FIELD_INVALID;
        }
        bound << typed;
    }
    // Set only after every value has converted. The list is bound value by value when the query is
    // rendered, so "IN (1, 2)" takes two parameters.
    out.op = "IN";
    out.value = bound;
    return 0;
}

} // namespace

bool AsksForValue(const CString& cell)
{
    QString text = cell.toQString().trimmed();
    // Called for what it leaves in `text`: "<> ?" asks for a value, while "IN (?)" leaves "(?)"
    // and does not.
    takeOperator(text);
    return text == QLatin1String("?");
}

CString WithValue(const CString& cell, const CString& value)
{
    QString text = cell.toQString().trimmed();
    const QString op = takeOperator(text);
    // Without an operator in the cell the user's text stands alone and may bring its own, such as
    // ">5".
    return op.isEmpty() ? value : CString(op + u' ' + value.toQString());
}

int Parse(const FieldDef& field, const CString& cell, ViewPredicate& out, CString& message)
{
    QString text = cell.toQString().trimmed();
    out = ViewPredicate{{field.table, field.column}, "=", {}};
    QString op = takeOperator(text);
    const bool pattern = op.endsWith(QLatin1String("LIKE"));
    // Tested before the quotes come off, so 'NULL' in quotes is the word and not the empty value.
    const bool isNull = text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
    if (isNull &&
        (op.isEmpty() || op == QLatin1String("=") || op == QLatin1String("<>") || op.startsWith("IS"))) {
        out.op = op == QLatin1String("<>") || op == QLatin1String("IS NOT") ? "IS NOT NULL" : "IS NULL";
        return 0;
    }
    if (op == QLatin1String("IN"))
        return parseList(field, text, out, message);
    const QString value = unquote(text);
    // Only the text types can be compared with an empty text.
    if (value.isEmpty() && field.type != FieldTypeChars && field.type != FieldTypeCString) {
        message = "A value is needed";
        return FIELD_INVALID;
    }
    // Wildcards make a pattern only when no operator was typed: "ab*" becomes LIKE with "ab%",
    // while "= ab*" looks for the star itself.
    if (pattern ||
        (op.isEmpty() && !isNumeric(field.type) && (value.contains(u'*') || value.contains(u'%')))) {
        if (isNumeric(field.type) || field.type == FieldTypeDate) {
            message = "A pattern matches text fields only";
            return FIELD_INVALID;
        }
        out.op = pattern ? CString(op) : CString("LIKE");
        out.value = QString(value).replace(u'*', u'%');
        return 0;
    }
    out.op = op.isEmpty() ? CString("=") : CString(op);
    if (!toValue(field, value, out.value)) {
        message = CString(QStringLiteral("\"%1\" is no value of this field").arg(value));
        return FIELD_INVALID;
    }
    return 0;
}

} // namespace ViewCondition
