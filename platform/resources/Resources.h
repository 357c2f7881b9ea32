// Lookup of the compiled-in resources by typed id. Names from the generated id headers
// (<resources/app_ids.h>, …) always resolve; ids built from numbers at run time may not, and then the
// lookups answer nullptr (or an empty string).
#pragma once

#include <array>
#include <framework/core/CString.h>
#include <resources/FormatArg.h>
#include <resources/ResourceTypes.h>
#include <span>

namespace kw::res {

class Resources
{
public:
    // The text of a string resource; empty when there is none.
    static CString string(StringId id);
    static const StringResource* findString(StringId id);

    static const CommandResource* command(CommandId id);
    static const ControlResource* control(ControlId id);
    static const DialogResource* dialog(DialogId id);
    static const MenuResource* menu(MenuId id);
    static const AcceleratorResource* accelerators(AcceleratorId id);
    static const ToolbarResource* toolbar(ToolbarId id);
    static const ImageResource* image(ImageId id);
    static const HintResource* hint(HintId id);

    // The string formatted with its arguments. When the arguments do not match what the string
    // declares (count or kind), or the string is not a format string, the raw text is returned and a
    // warning logged, so a faulty call shows a readable message instead of garbage or a crash.
    template <typename... Args> static CString format(StringId id, const Args&... args)
    {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return formatArgs(id, list);
    }
    static CString formatArgs(StringId id, std::span<const FormatArg> args);

    // Every resource file's tables, for checks over all resources.
    static std::span<const SubsystemTables* const> subsystems();
};

} // namespace kw::res

using kw::res::Resources;
