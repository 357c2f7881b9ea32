// The preview's peaks as the component pages edit them: the name, the retention time or the relative
// retention to a reference peak, and the figures the default amounts page adds. Row i stands for the
// preview's peak i; the pages keep the two lists in step.
#pragma once

#include <base/data/FieldDefs.h>
#include <framework/core/CString.h>
#include <memory>
#include <vector>

struct WizardPeakRow
{
    CString name;
    double retentionTime = FieldDef::kUnsetDouble;
    double relativeRetention = FieldDef::kUnsetDouble;
    CString reference; // the peak the relative retention refers to, or ""
    double amount = FieldDef::kUnsetDouble;
    double concentration = FieldDef::kUnsetDouble;
    CString freeText;
    double secondValue = FieldDef::kUnsetDouble;

    // The retention time itself, else the reference's times the relative retention; unset when neither.
    double EffectiveRetention(const std::vector<std::unique_ptr<WizardPeakRow>>& rows) const;
};

using WizardPeakRows = std::vector<std::unique_ptr<WizardPeakRow>>;

// The columns' ids, whose resource strings title them.
namespace WizardPeakFields {
constexpr int kName = 30623;
constexpr int kRetentionTime = 30624;
constexpr int kRelativeRetention = 30960;
constexpr int kReference = 30422;
constexpr int kAmount = 24280;
constexpr int kConcentration = 24281;
constexpr int kFreeText = 24285;
constexpr int kSecondValue = 24288;
// The column definitions of the rows' members.
const FieldDefs& Defs();
} // namespace WizardPeakFields
