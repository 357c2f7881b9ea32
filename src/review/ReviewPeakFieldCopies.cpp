/*
 * Builds a field dictionary per Copy value on first request and keeps it in that value's slot. Get
 * appends the source to a new FieldDefs, takes out the fields that copy never offers, then lets
 * the caller's restrict function narrow it. Later calls return the kept copy and ignore source and
 * restrict, so changed rights show only after Clear.
 */
#include "ReviewPeakFieldCopies.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kRestrictedPeakFields[] = {30631, 30637, 30632, 30636, 30640, 30642, 30638, 30802};

// Fields a copy never offers, whatever the user's rights.
std::vector<int> fieldsLeftOutOf(ReviewPeakFieldCopies::Copy which)
{
    switch (which) {
    case ReviewPeakFieldCopies::Sub:
        return {30920};
    case ReviewPeakFieldCopies::LcSub:
        return {30919, 30921, 30922, 30923, 30941, 30935, 30924, 30925, 30926, 30942, 30936,
                30927, 30937, 30929, 30943, 30928, 30930, 30931, 30932, 30944, 30938, 30933};
    default:
        return {};
    }
}

void removeFields(FieldDefs& defs, const std::vector<int>& ids)
{
    // The index is looked up anew for each id, since a removal can shift the fields behind it;
    // absent ids are skipped.
    for (int id : ids) {
        int index = -1;
        if (defs.Find(id, &index) >= 0)
            defs.RemoveAt(index);
    }
}

} // namespace

const FieldDefs* ReviewPeakFieldCopies::Get(Copy which, const FieldDefs* source,
                                            const std::function<void(FieldDefs&)>& restrict)
{
    std::unique_ptr<FieldDefs>& copy = m_copies[size_t(which)];
    if (copy)
        return copy.get();
    // Nothing is kept without a source, so a later call can still build the copy.
    if (source == nullptr)
        return nullptr;
    copy = std::make_unique<FieldDefs>();
    copy->Append(*source);
    removeFields(*copy, fieldsLeftOutOf(which));
    restrict(*copy);
    return copy.get();
}

void ReviewPeakFieldCopies::Clear()
{
    // Pointers handed out by Get dangle after this.
    for (std::unique_ptr<FieldDefs>& copy : m_copies)
        copy.reset();
}

void ReviewPeakFieldCopies::RemoveRestrictedFields(FieldDefs& defs)
{
    removeFields(defs, std::vector<int>(std::begin(kRestrictedPeakFields), std::end(kRestrictedPeakFields)));
}

bool ReviewPeakFieldCopies::IsRestrictedField(int fieldId)
{
    return std::find(std::begin(kRestrictedPeakFields), std::end(kRestrictedPeakFields), fieldId) !=
           std::end(kRestrictedPeakFields);
}
