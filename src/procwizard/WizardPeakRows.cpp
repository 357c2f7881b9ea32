/*
 * Gives the wizard's peak rows their computed retention time and the column definitions that tie
 * each row member to a table column. The definitions reach the members by byte offset, so a
 * member's type and its column's field type must be changed together.
 */
#include "WizardPeakRows.h"

#include <model/data/BaseComponent.h>
#include <resources/Resources.h>
#include <resources/procwizard_ids.h>

// With a reference at 5.0 minutes and a relative retention of 1.2, a row without its own time
// gives 6.0.
double WizardPeakRow::EffectiveRetention(const WizardPeakRows& rows) const
{
    constexpr double unset = FieldDef::kUnsetDouble;
    if (retentionTime != unset)
        return retentionTime;
    if (relativeRetention == unset || reference.IsEmpty())
        return unset;
    // The row itself is skipped, so it cannot be its own reference, and case is ignored. The first
    // match decides: if that row has no time of its own the result is unset, as chains of
    // references are not followed.
    for (const auto& row : rows)
        if (row.get() != this && row->name.CompareNoCase(reference) == 0)
            return row->retentionTime != unset ? row->retentionTime * relativeRetention : unset;
    return unset;
}

namespace WizardPeakFields {

namespace {

// Text columns pass a width and no decimals, numeric columns the reverse.
FieldDef rowField(int id, int type, int offset, int width, int decimals, const CString& title)
{
    FieldDef def(id, type, offset, width, decimals, 0.0, 0.0, true, 0, 0, CString("PEAK"), CString());
    def.title = title;
    return def;
}

} // namespace

const FieldDefs& Defs()
{
    // Built once, at the first call, so the titles stay as the resources gave them then.
    static const FieldDefs defs = [] {
        using R = WizardPeakRow;
        FieldDefs d;
        d.Append(
            rowField(kName, FieldTypeCString, int(offsetof(R, name)), BaseComponent::kNameChars, 0, "Name"));
        d.Append(rowField(kRetentionTime, FieldTypeDouble, int(offsetof(R, retentionTime)), 0, 3,
                          "Retention Time"));
        d.Append(rowField(kRelativeRetention, FieldTypeDouble, int(offsetof(R, relativeRetention)), 0, 3,
                          Resources::string(IDS_PMW_FIELD_RELATIVE_RETENTION)));
        d.Append(rowField(kReference, FieldTypeCString, int(offsetof(R, reference)),
                          BaseComponent::kNameChars, 0, Resources::string(IDS_PMW_FIELD_REFERENCE)));
        d.Append(rowField(kAmount, FieldTypeDouble, int(offsetof(R, amount)), 0, 6,
                          Resources::string(IDS_PMW_AMOUNT_FIELD_AMOUNT)));
        d.Append(rowField(kConcentration, FieldTypeDouble, int(offsetof(R, concentration)), 0, 6,
                          Resources::string(IDS_PMW_AMOUNT_FIELD_CONCENTRATION)));
        d.Append(rowField(kFreeText, FieldTypeCString, int(offsetof(R, freeText)), 60, 0,
                          Resources::string(IDS_PMW_FIELD_FREE_TEXT)));
        d.Append(rowField(kSecondValue, FieldTypeDouble, int(offsetof(R, secondValue)), 0, 3,
                          Resources::string(IDS_PMW_FIELD_SECOND_VALUE)));
        return d;
    }();
    return defs;
}

} // namespace WizardPeakFields
