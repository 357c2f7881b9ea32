// The review's own copies of the peak field dictionaries its peak tables are bound to. A copy leaves
// out the fields its table never offers and, for a user without privilege 115, the restricted peak
// fields: such a user can neither see nor choose them in any peak table. The copies are made on first
// use and dropped with the document's contents, and the document drops them at every log-on, so that
// a new user's rights always decide.
#pragma once

#include <array>
#include <base/data/FieldDefs.h>
#include <functional>
#include <memory>

class ReviewPeakFieldCopies
{
public:
    enum Copy
    {
        Lc,
        Pda,
        Ms,
        Ce,
        Sub,
        LcSub,
        LcLs,
        PdaLs,
        kCopyCount
    };
    // The privilege that lets a user see the restricted peak fields.
    static constexpr int kRestrictedFieldsPrivilege = 115;

    // The copy, made from `source` when it does not exist yet and passed through `restrict` (which takes
    // out what the user may not see); null when there is no source dictionary.
    const FieldDefs* Get(Copy which, const FieldDefs* source,
                         const std::function<void(FieldDefs&)>& restrict);
    void Clear();

    // Takes the restricted peak fields out of `defs`.
    static void RemoveRestrictedFields(FieldDefs& defs);
    static bool IsRestrictedField(int fieldId);

private:
    std::array<std::unique_ptr<FieldDefs>, kCopyCount> m_copies;
};
