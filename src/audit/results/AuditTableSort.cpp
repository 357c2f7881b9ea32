#include "AuditTableSort.h"

namespace AuditTableSort {

namespace {

bool auditSortNumber(const CString& text, double& value)
{
    bool ok = false;
    value = text.toQString().trimmed().toDouble(&ok);
    return ok;
}

} // namespace

int CompareVialTexts(const CString& a, const CString& b)
{
    double x = 0.0, y = 0.0;
    if (auditSortNumber(a, x) && auditSortNumber(b, y))
        return x < y ? -1 : (y < x ? 1 : 0);
    // Right-aligned in a field of blanks: the shorter text has blanks where the longer has characters.
    const QString left = a.toQString().trimmed();
    const QString right = b.toQString().trimmed();
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    return left.compare(right);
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

} // namespace AuditTableSort
