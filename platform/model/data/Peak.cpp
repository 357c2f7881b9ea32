/*
 * Looks up the peak's values by field id and tests them against its criteria. ValueOf searches one
 * table of member pointers, IsFaulted judges what it finds, and CheckFaults asks IsFaulted about
 * the field of each limit.
 */
#include <model/data/Peak.h>

namespace {
// The peak's own values by the field ids every peak layout shows them under.
struct OwnField
{
    int id;
    double Peak::* member;
};
constexpr OwnField kOwnFields[] = {
    {30624, &Peak::retentionTime}, {30631, &Peak::area},    {30632, &Peak::height},
    {30633, &Peak::amount},        {30639, &Peak::startTime}, {30801, &Peak::endTime},
};
} // namespace

bool Peak::ValueOf(int fieldId, double& value) const
{
    for (const OwnField& field : kOwnFields)
        if (field.id == fieldId) {
            value = this->*field.member;
            return true;
        }
    return false;
}

bool Peak::IsFaulted(int fieldId) const
{
    double value = 0.0;
    // The && keeps a field the peak does not hold from being judged, so it never counts as
    // faulted.
    return ValueOf(fieldId, value) && criteria.IsOutside(fieldId, value);
}

void Peak::CheckFaults(std::vector<int>& faulted) const
{
    for (const Criterion& c : criteria.limits)
        if (IsFaulted(c.fieldId))
            faulted.push_back(c.fieldId);
}
