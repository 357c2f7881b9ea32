/*
 * Describes one field of a plain in-memory record by type and byte offset, and uses that
 * description to convert the field to and from text, check input, test for unset values and
 * compare two records. Get reads the bytes, formats them and lets shownText alter the result; Set
 * optionally runs Validate, then parses the text and writes the bytes. Unset values are marker
 * values inside the field itself, so IsNull, SetNull and the limits in Validate must agree on
 * them. Choice lists come from a shared registry guarded by a mutex and are copied into a
 * definition when it is built, so a list must be registered before the definitions that use it.
 */
#include <QDateTime>
#include <QMutex>
#include <base/data/FieldDef.h>
#include <base/data/SqlStatus.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace {

// Guards the map below. Register and Lookup both take it, and code that touches enumRegistry()
// must hold it.
QMutex g_enumMutex;
// A function-local static is built on first use, so the map exists even for a call made while
// other global objects are still being initialised.
std::map<int, EnumDefs>& enumRegistry()
{
    static std::map<int, EnumDefs> registry;
    return registry;
}

// Day 0 of stored dates. A date is a double counting days from here, with the time of day as the
// fraction: 2.0 is 1900-01-01 and 45000.75 is 2023-03-15 18:00.
const QDate kDateOrigin(1899, 12, 30);

// memcpy keeps the access valid whatever the alignment of `offset`. T must be trivially copyable
// and as wide as the stored field; CString members therefore go through GetDataPtr instead.
template <class T> T read(const void* record, int offset)
{
    T value;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof(T));
    return value;
}

// Callers spell out T, as in write<qint32>, because a T deduced from the argument could have
// another width and overwrite the neighbouring field.
template <class T> void write(void* record, int offset, T value)
{
    std::memcpy(static_cast<char*>(record) + offset, &value, sizeof(T));
}

// Accepts surrounding blanks but neither a fraction nor empty text: " 12 " gives 12, while "1.5"
// returns false and leaves `value` at 0.
bool parseInteger(const QString& text, qint64& value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

// The pointer refers into this list and is good only while the list is unchanged. If a value
// occurs twice, the first entry wins; an unknown value gives null, which callers must test.
const CString* EnumDefs::GetText(int value) const
{
    for (const auto& [v, text] : *this) {
        if (v == value)
            return &text;
    }
    return nullptr;
}

// Ignores case and returns the first match. `value` is left as it was when nothing matches, which
// lets Set fall back to reading a number.
bool EnumDefs::GetValue(const CString& text, int& value) const
{
    for (const auto& [v, t] : *this) {
        if (t.CompareNoCase(text) == 0) {
            value = v;
            return true;
        }
    }
    return false;
}

// Replaces the whole list of an id rather than merging. Definitions built earlier keep the copy
// they took.
void EnumDefs::Register(int enumId, const EnumDefs& entries)
{
    QMutexLocker lock(&g_enumMutex);
    enumRegistry()[enumId] = entries;
}

// Returns a copy, made while the lock is still held, so a later Register cannot change a list that
// a caller is reading. An unknown id gives an empty list.
EnumDefs EnumDefs::Lookup(int enumId)
{
    QMutexLocker lock(&g_enumMutex);
    const auto it = enumRegistry().find(enumId);
    return it == enumRegistry().end() ? EnumDefs() : it->second;
}

// An enumId of 0 means that the field has no registered choices, and the registry is not
// consulted.
FieldDef::FieldDef(int id, int type, int offset, int width, int decimals, double minimum, double maximum,
                   bool nullable, int enumId, int flags, const CString& table, const CString& column,
                   bool readOnly, bool hidden)
    : id(id), type(type), offset(offset), width(width), decimals(decimals), minimum(minimum),
      maximum(maximum), nullable(nullable), enumId(enumId), flags(flags), table(table), column(column),
      readOnly(readOnly), hidden(hidden), enumDefs(enumId ? EnumDefs::Lookup(enumId) : EnumDefs())
{
}

// Equal limits (0.0 and 0.0) switch the range check in Validate off. The field is not nullable, so
// Validate refuses empty text.
FieldEnum::FieldEnum(int fieldTextId, int enumId, int offset)
    : FieldDef(fieldTextId, FieldTypeEnum, offset, 0, 0, 0.0, 0.0, false, enumId, 0, CString(), CString())
{
}

FieldBool::FieldBool(int fieldTextId, int enumId, int offset)
    : FieldDef(fieldTextId, FieldTypeBool, offset, 0, 0, 0.0, 1.0, false, enumId, 0, CString(), CString())
{
    // Without a registered list the field still needs words to show and accept. The values 0 and 1
    // match the two that Set stores for a Bool.
    if (enumDefs.empty()) {
        enumDefs.emplace_back(0, "No");
        enumDefs.emplace_back(1, "Yes");
    }
}

// `width` is a limit in characters, and 0 means no limit.
FieldCString::FieldCString(int fieldTextId, int width, int offset)
    : FieldDef(fieldTextId, FieldTypeCString, offset, width, 0, 0.0, 0.0, true, 0, 0, CString(), CString())
{
}

// Tries the string resource of the id, then the title, then "table.column", or the bare column
// when there is no table. The parameter is ignored.
CString FieldDef::GetName(int) const
{
    CString name;
    if (id > 0 && name.LoadString(unsigned(id)) && !name.IsEmpty())
        return name;
    if (!title.IsEmpty())
        return title;
    return table.IsEmpty() ? column : table + "." + column;
}

// A row is either the record itself or a structure that holds a pointer to it at byte offset
// rowMember. Get, Set and Compare expect the record, so a row of the second kind must pass through
// here first. A null row comes back as null.
const void* FieldDef::RecordOf(const void* row) const
{
    if (row == nullptr || rowMember == kRowItself)
        return row;
    return read<const void*>(row, rowMember);
}

// There is no separate null flag: one value of each type is reserved, such as 0 for an Id, -32768
// for a Short and the empty string for text. A Bool falls to the default and is never null, since
// both its values are meaningful.
bool FieldDef::IsNull(const void* record) const
{
    switch (type) {
    case FieldTypeInt:
    case FieldTypeEnum:
        return read<qint32>(record, offset) == kUnsetInt;
    case FieldTypeShort:
        return read<qint16>(record, offset) == std::numeric_limits<qint16>::min();
    case FieldTypeId:
        return read<quint32>(record, offset) == 0;
    case FieldTypeDouble:
    case FieldTypeDate:
        return read<double>(record, offset) == kUnsetDouble;
    case FieldTypeChars:
        return static_cast<const char*>(record)[offset] == 0;
    case FieldTypeCString:
        return static_cast<const CString*>(GetDataPtr(record))->IsEmpty();
    default:
        return false;
    }
}

// Writes the markers that IsNull looks for, so the two switches must change together. A Bool has
// no marker and becomes 0, which still counts as a value.
void FieldDef::SetNull(void* record) const
{
    switch (type) {
    case FieldTypeInt:
    case FieldTypeEnum:
        write<qint32>(record, offset, kUnsetInt);
        break;
    case FieldTypeShort:
        write<qint16>(record, offset, std::numeric_limits<qint16>::min());
        break;
    case FieldTypeId:
        write<quint32>(record, offset, 0);
        break;
    case FieldTypeDouble:
    case FieldTypeDate:
        write<double>(record, offset, kUnsetDouble);
        break;
    case FieldTypeBool:
        write<qint32>(record, offset, 0);
        break;
    case FieldTypeChars:
        // Ending the string at its first byte is enough for IsNull and Get; the bytes after it
        // stay as they were.
        static_cast<char*>(record)[offset] = 0;
        break;
    case FieldTypeCString:
        static_cast<CString*>(GetDataPtr(record))->Empty();
        break;
    default:
        break;
    }
}

CString FieldDef::DoubleToString(double value) const
{
    if (value == kUnsetDouble)
        return CString();
    // Fixed notation with the decimals held to 0 to 15: with decimals 2, 3.14159 gives "3.14", and
    // a negative setting acts as 0.
    return QString::number(value, 'f', qBound(0, decimals, 15));
}

bool FieldDef::StringToDouble(const CString& text, double& value, CString& message) const
{
    bool ok = false;
    const double parsed = text.toQString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed)) {
        message = "The value must be a number.";
        return false;
    }
    value = parsed;
    return true;
}

int FieldDef::Get(const void* record, CString& text) const
{
    text.Empty();
    // An unset field gives empty text and success. It returns before shownText is applied, so that
    // function is not called for unset values.
    if (type != FieldTypeBool && IsNull(record))
        return 0;
    switch (type) {
    case FieldTypeInt:
        text = QString::number(read<qint32>(record, offset));
        break;
    case FieldTypeShort:
        text = QString::number(read<qint16>(record, offset));
        break;
    case FieldTypeId:
        text = QString::number(read<quint32>(record, offset));
        break;
    case FieldTypeDouble:
        text = DoubleToString(read<double>(record, offset));
        break;
    case FieldTypeDate: {
        // floor, not truncation, keeps the fraction from being negative for dates before the
        // origin: -1.25 splits into day -2 and 0.75, which is 1899-12-28 18:00. Rounding to whole
        // milliseconds absorbs the small error of a binary fraction.
        const double days = read<double>(record, offset);
        const QDateTime when(kDateOrigin.addDays(qint64(std::floor(days))),
                             QTime(0, 0).addMSecs(int(std::llround((days - std::floor(days)) * 86400000.0))));
        text = when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    }
    case FieldTypeEnum:
    case FieldTypeBool: {
        const qint32 value = read<qint32>(record, offset);
        const CString* name = enumDefs.GetText(value);
        // A value without an entry in the list is shown as its number, which Set can read back.
        text = name ? *name : CString(QString::number(value));
        break;
    }
    case FieldTypeChars:
        // The length search stops after `width` bytes, so a buffer filled to the end without a
        // terminator is not read past that point.
        text = CString(static_cast<const char*>(record) + offset,
                       int(strnlen(static_cast<const char*>(record) + offset, size_t(width))));
        break;
    case FieldTypeCString:
        text = *static_cast<const CString*>(GetDataPtr(record));
        break;
    default:
        return FIELD_INVALID;
    }
    if (shownText != nullptr)
        text = shownText(text);
    return 0;
}

// An empty result means that the text is acceptable; otherwise it is the message for the user. The
// record is not touched. Empty text always passes for the two text types, whatever `nullable`
// says.
CString FieldDef::Validate(const CString& text) const
{
    const QString t = text.toQString().trimmed();
    if (t.isEmpty())
        return nullable || type == FieldTypeCString || type == FieldTypeChars
                   ? CString()
                   : CString("A value is required.");
    // A range applies only when minimum is below maximum; equal limits, such as 0.0 and 0.0, let
    // every number through. Both ends are included.
    auto inRange = [&](double v) { return !(minimum < maximum) || (v >= minimum && v <= maximum); };
    auto rangeText = [&] {
        return CString(QStringLiteral("The value must lie between %1 and %2.")
                           .arg(DoubleToString(minimum).toQString(), DoubleToString(maximum).toQString()));
    };
    switch (type) {
    case FieldTypeInt:
    case FieldTypeShort:
    case FieldTypeId: {
        qint64 v = 0;
        if (!parseInteger(t, v))
            return "The value must be a whole number.";
        // The lower limits stop one short of the type's own: -32768 is the unset marker of a
        // Short, so -32767 is the smallest value that can be entered. An Id of 0 passes, though
        // IsNull then reads it as unset.
        const qint64 low = type == FieldTypeId ? 0 : type == FieldTypeShort ? -32767 : -2147483647LL;
        const qint64 high = type == FieldTypeId      ? 0xFFFFFFFFLL
                            : type == FieldTypeShort ? 32767
                                                     : 2147483647LL;
        if (v < low || v > high || !inRange(double(v)))
            return rangeText();
        return CString();
    }
    case FieldTypeDouble: {
        double v = 0;
        CString message;
        if (!StringToDouble(text, v, message))
            return message;
        return inRange(v) ? CString() : rangeText();
    }
    case FieldTypeDate:
        return QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid() ||
                       QDate::fromString(t, QStringLiteral("yyyy-MM-dd")).isValid()
                   ? CString()
                   : CString("The date must be written yyyy-MM-dd.");
    case FieldTypeEnum:
    case FieldTypeBool: {
        int v = 0;
        // Either the choice's text, in any case, or its number is accepted. With no list to look
        // in, a number only has to lie in the range.
        if (enumDefs.GetValue(text.toQString().trimmed(), v))
            return CString();
        qint64 n = 0;
        if (parseInteger(t, n) &&
            (enumDefs.empty() ? inRange(double(n)) : enumDefs.GetText(int(n)) != nullptr))
            return CString();
        return "The value is not one of the choices.";
    }
    case FieldTypeChars:
    case FieldTypeCString:
        // Counts characters of the text as given, blanks at the ends included.
        return width > 0 && text.GetCharCount() > width
                   ? CString(QStringLiteral("The text may have at most %1 characters.").arg(width))
                   : CString();
    default:
        return "The field cannot hold a value.";
    }
}

// Writes the text into the record and returns 0, or returns a FIELD_ code with `message` filled
// and the record unchanged. Pass validate as false only for text known to fit the type, since most
// conversions below do not check their result.
int FieldDef::Set(void* record, const CString& text, bool validate, CString& message) const
{
    message.Empty();
    if (validate) {
        message = Validate(text);
        if (!message.IsEmpty()) {
            // Text types can fail Validate only by their length, because it accepts empty text for
            // them. For the others, the word "between" in the message tells a range failure from a
            // malformed value, so rewording rangeText in Validate changes the code returned here.
            const bool length = (type == FieldTypeChars || type == FieldTypeCString);
            return length                         ? FIELD_TOO_LONG
                   : message.Find("between") >= 0 ? FIELD_OUT_OF_RANGE
                                                  : FIELD_INVALID;
        }
    }
    const QString t = text.toQString().trimmed();
    // For the types that are not text, empty input means unset. With validation off this holds
    // even for a field that is not nullable.
    if (t.isEmpty() && type != FieldTypeCString && type != FieldTypeChars) {
        SetNull(record);
        return 0;
    }
    switch (type) {
    case FieldTypeInt:
        write<qint32>(record, offset, qint32(t.toLongLong()));
        break;
    case FieldTypeShort:
        write<qint16>(record, offset, qint16(t.toInt()));
        break;
    case FieldTypeId:
        write<quint32>(record, offset, quint32(t.toLongLong()));
        break;
    case FieldTypeDouble: {
        double v = 0;
        // Parsed with a check even after Validate, because validation may have been off; the
        // record is written only once a value exists.
        if (!StringToDouble(text, v, message))
            return FIELD_INVALID;
        write<double>(record, offset, v);
        break;
    }
    case FieldTypeDate: {
        // The form with a time is tried first, then the plain date, which counts as midnight.
        QDateTime when = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!when.isValid())
            when = QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
        if (!when.isValid()) {
            message = "The date must be written yyyy-MM-dd.";
            return FIELD_INVALID;
        }
        // Reverses the split in Get: 2023-03-15 18:00 is 45000 days plus 64800000 / 86400000,
        // stored as 45000.75.
        write<double>(record, offset,
                      double(kDateOrigin.daysTo(when.date())) +
                          when.time().msecsSinceStartOfDay() / 86400000.0);
        break;
    }
    case FieldTypeEnum:
    case FieldTypeBool: {
        int v = 0;
        // The text of a choice is tried before its number, so a choice whose text is itself a
        // number is found by that text. A Bool stores 1 for any value other than 0.
        if (!enumDefs.GetValue(t, v))
            v = t.toInt();
        write<qint32>(record, offset, type == FieldTypeBool ? (v != 0 ? 1 : 0) : v);
        break;
    }
    case FieldTypeChars: {
        const QByteArray bytes = CString(t).TruncateChars(width).toUtf8();
        char* target = static_cast<char*>(record) + offset;
        std::memcpy(target, bytes.constData(), size_t(bytes.size()));
        target[bytes.size()] = 0;
        break;
    }
    case FieldTypeCString: {
        // Starts from the original text, not the trimmed copy, so blanks at the ends are kept. The
        // width limit is applied here as well, which cuts the text to length when validation was
        // off.
        CString value = text;
        if (width > 0)
            value.TruncateChars(width);
        *static_cast<CString*>(GetDataPtr(record)) = value;
        break;
    }
    default:
        return FIELD_INVALID;
    }
    return 0;
}

// Returns -1, 0 or 1, with unset values before all others and equal to each other, so that unset
// rows stay together in a sorted list.
int FieldDef::Compare(const void* a, const void* b) const
{
    const bool nullA = type != FieldTypeBool && IsNull(a);
    const bool nullB = type != FieldTypeBool && IsNull(b);
    if (nullA || nullB)
        return nullA == nullB ? 0 : nullA ? -1 : 1;
    // Compares instead of subtracting, because a difference could overflow for integers far apart
    // or wrap round for unsigned ids.
    auto order = [](auto x, auto y) { return x < y ? -1 : y < x ? 1 : 0; };
    switch (type) {
    case FieldTypeInt:
    case FieldTypeEnum:
    case FieldTypeBool:
        return order(read<qint32>(a, offset), read<qint32>(b, offset));
    case FieldTypeShort:
        return order(read<qint16>(a, offset), read<qint16>(b, offset));
    case FieldTypeId:
        return order(read<quint32>(a, offset), read<quint32>(b, offset));
    case FieldTypeDouble:
    case FieldTypeDate:
        return order(read<double>(a, offset), read<double>(b, offset));
    // Text is compared without regard to case and as Get returns it, so when shownText is set the
    // order follows the shown text, not the stored one.
    default: {
        CString x;
        CString y;
        Get(a, x);
        Get(b, y);
        return x.CompareNoCase(y) < 0 ? -1 : x.CompareNoCase(y) > 0 ? 1 : 0;
    }
    }
}

// Compares the settings and the shownText function but neither title nor enumDefs: two definitions
// that differ only in those count as equal, and choice lists are matched by enumId alone. A new
// member that affects behaviour must be added here by hand.
bool FieldDef::operator==(const FieldDef& o) const
{
    return id == o.id && type == o.type && offset == o.offset && width == o.width && decimals == o.decimals &&
           minimum == o.minimum && maximum == o.maximum && nullable == o.nullable && enumId == o.enumId &&
           flags == o.flags && table == o.table && column == o.column && readOnly == o.readOnly &&
           hidden == o.hidden && rowMember == o.rowMember && shownText == o.shownText;
}
