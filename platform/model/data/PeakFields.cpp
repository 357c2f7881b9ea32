// The fields of the peak object kind: every field a peak of any kind can have. Each id belongs to one
// kind of peak and the kinds derive from each other, so a field read from a peak that has it (see
// PeakFieldRow::DoesPeakMatch) sits where this list says.
#include <base/data/ViewableFields.h>
#include <model/data/PeakCE.h>
#include <model/data/PeakGPCV.h>
#include <model/data/PeakMS.h>
#include <model/data/PeakPDA.h>
#include <model/data/PeakSub.h>

namespace {

const FieldDefs& everyPeakField()
{
    static const FieldDefs defs = [] {
        FieldDefs d;
        for (const FieldDefs* kind :
             {&PeakGPCV::GetFieldDefs(), &PeakPDA::GetFieldDefs(), &PeakMS::GetFieldDefs(),
              &PeakCE::GetFieldDefs(), &PeakSub::GetFieldDefs()})
            for (const FieldDef& field : *kind)
                if (d.Find(field.id) < 0)
                    d.Append(field);
        return d;
    }();
    return defs;
}

[[maybe_unused]] const bool registered =
    (ViewableFields::Register(ViewableFields::kPeakClass, &everyPeakField), true);

} // namespace
