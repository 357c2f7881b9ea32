// The limits on a sample-set line's injection volume. An instrument method can fix the volume (the
// injector always injects that much) or cap it (the syringe holds no more); the table's column has a
// range of its own. What the injector draws besides the volume (air gap, extra draw) lowers the cap.
#pragma once

#include <base/data/FieldDef.h>
#include <framework/core/CString.h>
#include <optional>

class SampleSetLine;

// The volume an instrument method sets for the injector of a line's method set.
struct ProxyVolume
{
    double volume = 0.0; // µL
    bool fixed = false;  // true: always this volume; false: at most this volume
};

class InjectionVolumeRules
{
public:
    // Why a typed volume is refused.
    enum class Refusal
    {
        None,
        OverInjectorLimit, // above the cap less the extra draw: say so with the unreduced cap
        Invalid,           // the column's own check: `message` holds its text
    };
    struct Check
    {
        Refusal refusal = Refusal::None;
        double limit = 0.0;
        CString message;
    };

    // A fixed volume cannot be typed.
    static bool VolumeEditable(const std::optional<ProxyVolume>& proxy) { return !(proxy && proxy->fixed); }
    // With a fixed volume the injector information of an injection line means nothing.
    static bool InjectorInfoHasData(const SampleSetLine& line, const std::optional<ProxyVolume>& proxy);

    // Checks `text` typed as the line's volume in `column`.
    static Check CheckVolume(const CString& text, const FieldDef& column, const SampleSetLine& line,
                             const std::optional<ProxyVolume>& proxy);

    // The line's volume brought within the method's limit, or the column's maximum without a method's.
    static double Clamp(double volume, const std::optional<ProxyVolume>& proxy, const FieldDef* column);

    // The volume a new line starts with, from the frame's default.
    static double Default(double frameDefault, const std::optional<ProxyVolume>& proxy);
};
