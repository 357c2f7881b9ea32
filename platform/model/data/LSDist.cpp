/*
 * Builds the light-scattering slice table's fields by filtering those of Dist, so format and
 * limits stay defined in one place. The order is that of Dist, not of the id list, and an id Dist
 * lacks is passed over.
 */
#include <algorithm>
#include <model/data/LSDist.h>

namespace {

constexpr int kLightScatteringSliceFields[] = {31772, 31773, 32352, 31774, 31775, 31776, 31777, 31778, 31779,
                                               31781, 31782, 31783, 31784, 31785, 31790, 31797, 31798, 31799,
                                               31800, 31801, 32345, 32346, 32347, 32348, 32349, 32350};

} // namespace

const FieldDefs& LSDist::GetFieldDefs()
{
    static const FieldDefs defs = [] {
        FieldDefs d;
        for (const FieldDef& field : Dist::GetFieldDefs())
            if (std::find(std::begin(kLightScatteringSliceFields), std::end(kLightScatteringSliceFields),
                          field.id) != std::end(kLightScatteringSliceFields))
                d.Append(field);
        return d;
    }();
    return defs;
}
