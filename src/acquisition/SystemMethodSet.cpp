#include "SystemMethodSet.h"

#include <algorithm>
#include <dialogs/MethodDlg.h>
#include <model/data/BMethSet.h>
#include <model/data/MethSet.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/SystemStatus.h>
#include <run/CDrummelinDoc.h>

namespace {

// The method set the system last reported: while it monitors its baseline or injects once, the one that
// runs then rather than the running set's.
CString reportedMethodSetName(const SystemStatus& status)
{
    const bool ownRun =
        status.runState == SystemStatus::kBaseline || status.runState == SystemStatus::kSingleInjection;
    return ownRun ? status.secondMethodSetName : status.methodSetName;
}

// The instrument method of the method set the system last reported, when that set is stored.
std::unique_ptr<Method> currentInstrumentMethod(const CDrummelinDoc& document)
{
    if (!document.lastStatus)
        return nullptr;
    const CString name = reportedMethodSetName(*document.lastStatus);
    std::vector<CString> names;
    if (name.IsEmpty() || Method::Names(Method::kMethodSet, names) != 0 ||
        std::find(names.begin(), names.end(), name) == names.end())
        return nullptr;
    const MethodDlg methods;
    std::unique_ptr<Method> set = methods.Open(Method::kMethodSet, name);
    const auto* methSet = dynamic_cast<const MethSet*>(set.get());
    if (methSet == nullptr || !methSet->HasRealInstMeth())
        return nullptr;
    return methods.Open(Method::kInstrumentMethod, methSet->GetInstMethName());
}

} // namespace

void BuildSystemMethodSet(BMethSet& set, CDrummelinDoc& document, bool skipProcessingMethods,
                          bool fromCurrentMethod)
{
    std::vector<int> types;
    if (document.config)
        for (const InstConfig& instrument : document.config->instruments)
            types.push_back(instrument.type);
    const std::unique_ptr<Method> current = fromCurrentMethod ? currentInstrumentMethod(document) : nullptr;
    set.Build(types, skipProcessingMethods, dynamic_cast<const InstMeth*>(current.get()));
}
