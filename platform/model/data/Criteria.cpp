/*
 * Keeps lower and upper limits for result fields, tests values against them and words them for
 * display. An open limit is NaN throughout, so limits are tested with HasLow and HasHigh, not
 * compared directly. Set keeps one entry per field, which Find relies on when it returns the first
 * match.
 */
#include <base/data/FieldDef.h>
#include <cmath>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <limits>
#include <model/data/Criteria.h>
#include <model/data/ParamArchive.h>

namespace {
constexpr uint16_t kCriteriaSchema = 1;
constexpr unsigned kCriteriaKeyText = 7806;

constexpr double kOpen = std::numeric_limits<double>::quiet_NaN();

CString number(double value)
{
    return CString(QString::number(value, 'g', 10));
}

// A value can be missing in two ways, as NaN or as the field's unset marker.
bool unset(double value)
{
    return std::isnan(value) || value == FieldDef::kUnsetDouble;
}
} // namespace

Criterion::Criterion() : low(kOpen), high(kOpen) {}

bool Criterion::HasLow() const
{
    return !std::isnan(low);
}

bool Criterion::HasHigh() const
{
    return !std::isnan(high);
}

bool Criterion::operator==(const Criterion& other) const
{
    // NaN never equals itself, so two open limits need a test of their own to count as the same.
    const auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    return fieldId == other.fieldId && same(low, other.low) && same(high, other.high);
}

const Criterion* Criteria::Find(int fieldId) const
{
    for (const Criterion& c : limits)
        if (c.fieldId == fieldId)
            return &c;
    return nullptr;
}

// Replaces the field's entry; with both limits NaN it just removes it.
void Criteria::Set(int fieldId, double low, double high)
{
    std::erase_if(limits, [fieldId](const Criterion& c) { return c.fieldId == fieldId; });
    if (!std::isnan(low) || !std::isnan(high))
        limits.emplace_back(fieldId, low, high);
}

// The limits themselves are inside: with 2 to 5, the value 5 passes. A missing value or a field
// without limits is not outside.
bool Criteria::IsOutside(int fieldId, double value) const
{
    const Criterion* c = Find(fieldId);
    if (c == nullptr || unset(value))
        return false;
    return (c->HasLow() && value < c->low) || (c->HasHigh() && value > c->high);
}

// Limits 2 and 5 with text give "Min. 2" and ", Max. 5" after the name and key.
void Criteria::MakeStrings(int fieldId, const CString& fieldName, std::vector<CString>& out,
                           bool withText) const
{
    const Criterion* c = Find(fieldId);
    if (c == nullptr)
        return;
    out.push_back(fieldName);
    out.push_back(KeyOf(fieldId));
    // The texts are joined without separator where they are shown, so each after the first brings its own.
    if (c->HasLow())
        out.push_back((withText ? "Min. " : ">= ") + number(c->low));
    if (c->HasHigh())
        out.push_back(CString(c->HasLow() ? ", " : "") + (withText ? "Max. " : "<= ") + number(c->high));
}

CString Criteria::KeyOf(int fieldId)
{
    CString key;
    if (!key.LoadString(kCriteriaKeyText) || key.IsEmpty())
        key = "criteria of field %d";
    key.Replace("%d", CString(QString::number(fieldId)));
    return key;
}

void Criteria::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kCriteriaSchema;
        ar.WriteCount(limits.size());
        for (const Criterion& c : limits)
            ar << int32_t(c.fieldId) << c.low << c.high;
        return;
    }
    ParamArchive::ReadSchema(ar, kCriteriaSchema);
    const size_t count = ar.ReadCount(sizeof(int32_t) + 2 * sizeof(double));
    if (count > size_t(kMaxCriteria))
        AfxThrowArchiveException(CArchiveException::badSchema);
    // Read into a local list first, so an exception midway leaves the present limits unchanged.
    std::vector<Criterion> read;
    for (size_t i = 0; i < count; ++i) {
        int32_t field = 0;
        double low = kOpen, high = kOpen;
        ar >> field >> low >> high;
        read.emplace_back(field, low, high);
    }
    limits = std::move(read);
}
