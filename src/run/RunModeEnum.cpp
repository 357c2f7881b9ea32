/*
 * Registers the texts of run modes 0, 1 and 2 on the first call of Id; the static initialiser lets
 * later calls return the id without registering again.
 */
#include "RunModeEnum.h"

#include <base/data/FieldDef.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>

namespace RunModeEnum {

int Id()
{
    static const int id = [] {
        EnumDefs modes;
        modes.emplace_back(0, Resources::string(IDS_RUN_MODE_ACQUIRE));
        modes.emplace_back(1, Resources::string(IDS_RUN_MODE_PROCESS));
        modes.emplace_back(2, Resources::string(IDS_RUN_MODE_PRINT));
        EnumDefs::Register(kEnumId, modes);
        return kEnumId;
    }();
    return id;
}

} // namespace RunModeEnum
