/*
 * Loads the names from the string resources on each call; their order in the braces decides which
 * member each one fills.
 */
#include "GpcChannelSetTexts.h"

#include <resources/Resources.h>
#include <resources/gpc_ids.h>

GpcChannelSetNames GpcChannelSetTexts()
{
    return {Resources::string(IDS_GPC_SET_VISCOMETRY), Resources::string(IDS_GPC_SET_LIGHT_SCATTERING),
            Resources::string(IDS_GPC_SET_VISCOMETRY_LS), Resources::string(IDS_GPC_VISCOMETER_CHANNEL),
            Resources::string(IDS_GPC_LS_CHANNEL)};
}
