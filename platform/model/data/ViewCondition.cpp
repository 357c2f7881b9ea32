#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <base/data/SqlStatus.h>
#include <model/data/ViewCondition.h>

namespace ViewCondition {

namespace {

// Longer operators first, so "<=" is not read as "<".
const char* const kOperators[] = {"NOT LIKE", "LIKE", "<=", ">=", "<>", "!=", "=", "<", ">"};

QString takeOperator(QString& text)
{
    for (const char* op : kOperators) {
        const QString name = QString::fromLatin1(op);
        if (!text.startsWith(name, Qt::CaseInsensitive))
            continue;
        // A word operator must stand apart from its value.
        if (name.at(0).isLetter() && text.size() > name.size() && !text.at(name.size()).isSpace())
            continue;
        text = text.mid(name.size()).trimmed();
        return name == QLatin1String("!=") ? QStringLiteral("<>") : name;
    }
    return {};
}

// A value written in quotes is the text between them, doubled quotes standing for one.
QString unquote(const QString& text)
{
    if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\''))
        return text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return text;
}

bool isNumeric(int type)
{
    return type == FieldTypeInt || type == FieldTypeShort || type == FieldTypeId || type == FieldTypeBool ||
           type == FieldTypeEnum || type == FieldTypeDouble;
}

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
        out = qint64(text.toUInt(&ok));
        return ok;
    case FieldTypeEnum: {
        out = text.toInt(&ok);
        int value = 0;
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
        date.setTimeZone(QTimeZone::utc());
        out = date;
        return true;
    }
    default:
        out = text;
        return true;
    }
}

} // namespace

int Parse(const FieldDef& field, const CString& cell, ViewPredicate& out, CString& message)
{
    QString text = cell.toQString().trimmed();
    out = ViewPredicate{{field.table, field.column}, "=", {}};
    QString op = takeOperator(text);
    const bool pattern = op.endsWith(QLatin1String("LIKE"));
    if (text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 &&
        (op.isEmpty() || op == QLatin1String("=") || op == QLatin1String("<>"))) {
        out.op = op == QLatin1String("<>") ? "IS NOT NULL" : "IS NULL";
        return 0;
    }
    const QString value = unquote(text);
    if (value.isEmpty() && field.type != FieldTypeChars && field.type != FieldTypeCString) {
        message = "A value is needed";
        return FIELD_INVALID;
    }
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
