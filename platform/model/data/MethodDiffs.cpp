/*
 * Compares two methods setting by setting and keeps the outcome as rows. The overload taking ids
 * loads both methods and passes them to the one taking objects, which flattens them with
 * MethodFieldWalk, pairs the entries by item and field, and stores the rows. A text search then
 * sets the found marks on those same rows, which ClearFounds resets and IsFound reads.
 */
#include <QHash>
#include <model/data/Method.h>
#include <model/data/MethodDiffs.h>
#include <model/data/MethodFieldWalk.h>
#include <model/data/ModelFields.h>

namespace {

CString versionTitle(const char* side, const Method& method)
{
    return CString(QStringLiteral("%1 (%2, version %3)")
                       .arg(QLatin1String(side), method.GetName().toQString())
                       .arg(method.GetVersion()));
}

// Expects an empty list: the titles are set by position afterwards, so the order of the appends
// must match the indexes 0 and 3 as well as the cell order of MethodDiffRow::Cell.
void fillColumns(const Method& first, const Method& second, FieldDefs& columns)
{
    using ModelFields::Field;
    using R = MethodDiffRow;
    // Widths in characters, as the columns first show; the cells keep their whole texts.
    constexpr int kValueWidth = 24;
    constexpr int kItemWidth = 24;
    constexpr int kFieldWidth = 18;
    columns.Append(Field(MethodDiffs::kFirstField, &R::first, "", "", "", kValueWidth));
    columns.Append(Field(MethodDiffs::kItemField, &R::item, "", "", "Item", kItemWidth));
    columns.Append(Field(MethodDiffs::kNameField, &R::field, "", "", "Field", kFieldWidth));
    columns.Append(Field(MethodDiffs::kSecondField, &R::second, "", "", "", kValueWidth));
    columns[0].title = versionTitle("First", first);
    columns[3].title = versionTitle("Second", second);
}

// The tab keeps the two parts apart, so item "AB" with field "C" does not get the same key as item
// "A" with field "BC".
QString key(const MethodField& field)
{
    return field.item.toQString() + u'\t' + field.field.toQString();
}

} // namespace

const CString& MethodDiffRow::Cell(int index) const
{
    switch (index) {
    case 0:
        return first;
    case 1:
        return item;
    case 2:
        return field;
    default:
        return second;
    }
}

bool MethodDiffs::IsDiffField(int fieldId)
{
    return fieldId == kFirstField || fieldId == kItemField || fieldId == kNameField ||
           fieldId == kSecondField;
}

int MethodDiffs::CreateYourSelf(bool showAll, quint32 firstId, quint32 secondId, FieldDefs& columns)
{
    // Cleared before the fetches, so a failed load cannot leave the rows of an earlier comparison.
    m_rows.clear();
    int rc = 0;
    const std::unique_ptr<Method> first = Method::FetchPoly(firstId, &rc);
    if (!first)
        return rc;
    const std::unique_ptr<Method> second = Method::FetchPoly(secondId, &rc);
    if (!second)
        return rc;
    CreateYourSelf(showAll, *first, *second, columns);
    return 0;
}

void MethodDiffs::CreateYourSelf(bool showAll, const Method& first, const Method& second, FieldDefs& columns)
{
    m_rows.clear();
    // Columns that are already there stay as they are, titles included.
    if (columns.empty())
        fillColumns(first, second, columns);

    // The first method's order, then what only the second has, in its order.
    const std::vector<MethodField> a = MethodFieldWalk::Fields(first);
    const std::vector<MethodField> b = MethodFieldWalk::Fields(second);
    QHash<QString, size_t> inSecond;
    inSecond.reserve(qsizetype(b.size()));
    for (size_t i = 0; i < b.size(); ++i)
        inSecond.insert(key(b[i]), i);
    std::vector<bool> paired(b.size(), false);

    // Whether a row differs is passed in rather than worked out from the texts, because a setting
    // that one method lacks must count as different even when the other method's value is empty.
    const auto add = [&](const MethodField& field, const CString& firstValue, const CString& secondValue,
                         bool differs) {
        if (differs || showAll)
            m_rows.push_back({firstValue, field.item, field.field, secondValue, differs, {}});
    };
    for (const MethodField& field : a) {
        const auto match = inSecond.constFind(key(field));
        // An entry of the second method is used up by one match, so a repeated key in the first is
        // listed as one-sided instead of being paired with the same entry again.
        if (match == inSecond.constEnd() || paired[*match]) {
            add(field, field.value, CString(), true);
            continue;
        }
        paired[*match] = true;
        const CString& other = b[*match].value;
        add(field, field.value, other, field.value != other);
    }
    // What is still unpaired exists in the second method alone. With A=1, B=2 in the first and
    // B=3, C=4 in the second, the rows are A (1, empty), B (2, 3) and C (empty, 4).
    for (size_t i = 0; i < b.size(); ++i) {
        if (!paired[i])
            add(b[i], CString(), b[i].value, true);
    }
}

void MethodDiffs::ClearFounds()
{
    for (MethodDiffRow& row : m_rows)
        row.found.fill(false);
}

bool MethodDiffs::IsFound() const
{
    for (const MethodDiffRow& row : m_rows) {
        for (const bool found : row.found) {
            if (found)
                return true;
        }
    }
    return false;
}
