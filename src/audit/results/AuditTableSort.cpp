/*
 * A record pair can be ordered in two ways: Compare reads both fields at each call, while KeyOf
 * takes a record's text once and CompareKeys works on the texts taken. Both hand vial texts to
 * compareVialQTexts, so either way gives them the same order.
 */
#include "AuditTableSort.h"

namespace AuditTableSort {

namespace {

// The whole trimmed text has to parse: " 12 " gives 12, while "12a" and an empty text fail and
// leave the pair to the text comparison.
bool auditSortNumber(const QString& text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok;
}

int compareVialQTexts(const QString& a, const QString& b)
{
    double x = 0.0, y = 0.0;
    if (auditSortNumber(a, x) && auditSortNumber(b, y))
        return x < y ? -1 : (y < x ? 1 : 0);
    // Right-aligned in a field of blanks: the shorter text has blanks where the longer has characters.
    const QString left = a.trimmed();
    const QString right = b.trimmed();
    // Length decides before any character does: "B9" goes before "A10", two characters against
    // three.
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    return left.compare(right);
}

} // namespace

int CompareVialTexts(const CString& a, const CString& b)
{
    return compareVialQTexts(a.toQString(), b.toQString());
}

int Compare(const FieldDef& field, const void* a, const void* b)
{
    if (field.id != kVialField)
        return field.Compare(a, b);
    CString left, right;
    field.Get(a, left);
    field.Get(b, right);
    return CompareVialTexts(left, right);
}

bool MaySort(unsigned flags, std::size_t rows)
{
    return (flags & 0xEu) == 0 && rows >= 2;
}

bool SortsByText(const FieldDef& field)
{
    return field.id == kVialField || field.type == FieldTypeChars || field.type == FieldTypeCString;
}

TextKey KeyOf(const FieldDef& field, const void* row)
{
    TextKey key;
    // Vial texts compare whatever they hold; other texts put empty values first, as the field does.
    key.null = field.id != kVialField && field.IsNull(row);
    if (!key.null) {
        CString text;
        field.Get(row, text);
        key.text = text.toQString();
    }
    return key;
}

int CompareKeys(const FieldDef& field, const TextKey& a, const TextKey& b)
{
    if (field.id == kVialField)
        return compareVialQTexts(a.text, b.text);
    // Two empty values count as equal, so a stable sort leaves their records in the order they
    // had.
    if (a.null || b.null)
        return a.null == b.null ? 0 : a.null ? -1 : 1;
    const int order = QString::compare(a.text, b.text, Qt::CaseInsensitive);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace AuditTableSort
