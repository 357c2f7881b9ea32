// A method set made for a chromatography system without a user: an instrument method whose setups follow the
// system's instruments (or a given instrument method), optionally three processing methods with one line per
// channel, all stored under one name. The pump-purge wizard stores its temporary method set this way.
#pragma once

#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMeth.h>

#include <memory>
#include <optional>
#include <vector>

class BMethSet : public MethSet
{
    DECLARE_DYNCREATE(BMethSet)

public:
    BMethSet() = default;

    InstMeth instMeth;
    std::vector<std::unique_ptr<ProcMeth>> procMeths;

    // A new setup for an instrument of `type`, numbered after the `sameTypeBefore` instruments of that type
    // configured before it; none for a type that has no setup.
    static std::optional<InstSetup> MakeInstSetup(int type, int sameTypeBefore);

    // Fills the instrument method: a copy of each of `current`'s setups when given, otherwise a new setup
    // for each of the system's instrument types in configuration order. Unless skipProcessingMethods, adds
    // three new processing methods.
    void Build(const std::vector<int>& instrumentTypes, bool skipProcessingMethods,
               const InstMeth* current = nullptr);
    // Switches on the channel flags of the detector setups the purge runs with.
    void SetChannelFlags();
    // Stores the instrument method, the processing methods and the method set under `name` for the current
    // project context's user, each as the next version of that name. 0, or the first store's failure code.
    int StoreAs(const CString& name);
};
