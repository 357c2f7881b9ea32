/*
 * Derives a processing type in two independent ways: from the channels and instrument types of a
 * method, or from the user's preference in the edition. The second may give nothing, and the
 * caller then has to decide otherwise.
 */
#include "DefaultProcessingType.h"

#include <base/data/Environment.h>
#include <instruments/InstrumentCatalogue.h>
#include <model/data/InstMeth.h>
#include <model/data/ProcMeth.h>
#include <model/ui/ShellApp.h>

namespace {

constexpr int kLcType = 1;
constexpr int kGcType = 2;
constexpr int kPdaType = 7;
constexpr int kMsType = 10;
// The instrument types whose runs are processed as gas chromatograms.
constexpr int kGcInstrumentTypes[] = {17, 11, 30};
// The kinds of channel an instrument type acquires (InstrumentChannel::kind).
constexpr int kSpectralChannel = 3;
constexpr int kMassChannel = 4;

// The kinds come from the catalogue entry for the setup's type and model, not from the channels
// chosen in the method. An instrument the catalogue does not know is skipped.
bool acquires(const InstMeth& method, int channelKind)
{
    for (const InstSetup& setup : method.setups) {
        const InstrumentType* type =
            InstrumentCatalogue::Instance().Find(setup.GetType(), setup.model.toQString());
        if (type == nullptr)
            continue;
        for (const InstrumentChannel& channel : type->channels) {
            if (channel.kind == channelKind)
                return true;
        }
    }
    return false;
}

} // namespace

int DefaultProcessingType(const InstMeth* method)
{
    if (method == nullptr)
        return kLcType;
    // The order decides mixed methods: a type 17 instrument beside one with a channel of kind 4
    // gives 10, not 2.
    if (acquires(*method, kSpectralChannel))
        return kPdaType;
    if (acquires(*method, kMassChannel))
        return kMsType;
    for (const int type : kGcInstrumentTypes) {
        if (method->setups.Find(type) != nullptr)
            return kGcType;
    }
    return kLcType;
}

std::optional<int> EditionPreferenceMode()
{
    const ShellApp* app = ShellApp::Get();
    if (!Environment::IsTolvane2() || app == nullptr)
        return std::nullopt;
    return app->PreferenceMode();
}

std::optional<int> EditionProcessingType()
{
    // A missing preference becomes -1 and so shares the default branch with unknown values.
    switch (EditionPreferenceMode().value_or(-1)) {
    case 0:
        return kLcType;
    case 1:
        return int(ProcMeth::kGpcvType);
    default:
        return std::nullopt;
    }
}
