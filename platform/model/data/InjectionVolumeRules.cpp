/*
 * Applies an instrument method's volume limit, if there is one, to typed text, to an existing
 * volume and to a new line's default. In Clamp and Default a fixed volume replaces the given one,
 * while a cap only lowers it. CheckVolume also takes off what the injector draws besides the
 * volume.
 */
#include "InjectionVolumeRules.h"

#include <algorithm>
#include <model/data/InjectInfoStruct.h>
#include <model/data/SampleSetLine.h>

bool InjectionVolumeRules::InjectorInfoHasData(const SampleSetLine& line,
                                               const std::optional<ProxyVolume>& proxy)
{
    return !(line.IsInjection() && proxy && proxy->fixed);
}

InjectionVolumeRules::Check InjectionVolumeRules::CheckVolume(const CString& text, const FieldDef& column,
                                                              const SampleSetLine& line,
                                                              const std::optional<ProxyVolume>& proxy)
{
    // A copy, since the column's own definition must keep its range; the method's volume replaces
    // the maximum in it.
    FieldDef limited = column;
    if (proxy)
        limited.SetMax(proxy->volume);
    Check check;
    if (!proxy || !proxy->fixed) {
        InjectInfoStruct info;
        CString error, normalised;
        if (InjectInfoStruct::ParseInjectorInfo(line, info, error, normalised) && info.ExtraVolume() > 0.0) {
            FieldDef reduced = limited;
            reduced.SetMax(limited.GetMax() - info.ExtraVolume());
            // With a cap of 100, "Air=2; Extra=3" leaves 95, so 97 is refused here while the limit
            // reported is 100.
            if (!reduced.Validate(text).IsEmpty()) {
                check.refusal = Refusal::OverInjectorLimit;
                check.limit = limited.GetMax();
                return check;
            }
        }
    }
    check.message = limited.Validate(text);
    if (!check.message.IsEmpty())
        check.refusal = Refusal::Invalid;
    return check;
}

double InjectionVolumeRules::Clamp(double volume, const std::optional<ProxyVolume>& proxy,
                                   const FieldDef* column)
{
    if (proxy)
        return proxy->fixed ? proxy->volume : std::min(volume, proxy->volume);
    // A column whose minimum is not below its maximum counts as having no range, and the volume
    // stays as it is.
    if (column != nullptr && column->GetMin() < column->GetMax())
        return std::min(volume, column->GetMax());
    return volume;
}

double InjectionVolumeRules::Default(double frameDefault, const std::optional<ProxyVolume>& proxy)
{
    if (!proxy)
        return frameDefault;
    return proxy->fixed ? proxy->volume : std::min(frameDefault, proxy->volume);
}
