// What a processing method asks of a peak's values: for each field it limits, the lowest and the highest
// value the peak may have. A peak named after a component carries its component's criteria, so that its
// tables can show them beside the values and mark the values that fall outside.
#pragma once

#include <framework/core/CString.h>
#include <vector>

class CArchive;

struct Criterion
{
    int fieldId = 0;
    double low;  // NaN: no lower limit
    double high; // NaN: no upper limit

    Criterion();
    Criterion(int field, double lowest, double highest) : fieldId(field), low(lowest), high(highest) {}
    bool HasLow() const;
    bool HasHigh() const;
    bool operator==(const Criterion& other) const;
};

class Criteria
{
public:
    // The most a stored record may list: more fields than any peak kind has.
    static constexpr int kMaxCriteria = 256;

    std::vector<Criterion> limits;

    bool IsEmpty() const { return limits.empty(); }
    const Criterion* Find(int fieldId) const;
    // Limits `fieldId` to [low, high] (NaN for an open end), replacing an earlier limit of the field;
    // both ends open removes it.
    void Set(int fieldId, double low, double high);
    // True when a set value lies outside the field's limits; an unset value (NaN or the fields' unset
    // value) never does, since nothing was measured to judge.
    bool IsOutside(int fieldId, double value) const;

    // The texts of the criteria on `fieldId` for a column headed `fieldName`: nothing when no criterion
    // limits the field; else the name, the field's key (KeyOf) and one text per limit. With `withText`
    // the limits are worded ("Min. 1.2", "Max. 3.4"), else only signs and numbers (">= 1.2", "<= 3.4").
    void MakeStrings(int fieldId, const CString& fieldName, std::vector<CString>& out, bool withText) const;
    // The key by which a criteria list names the field it belongs to.
    static CString KeyOf(int fieldId);

    // Versioned: a record that cannot be read throws CArchiveException.
    void Serialize(CArchive& ar);

    bool operator==(const Criteria& other) const { return limits == other.limits; }
};
