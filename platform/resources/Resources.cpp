/*
 * Answers resource lookups from hash maps built over the generated tables. The first lookup builds
 * the index: it walks the tables of every subsystem once and records a pointer to each entry under
 * its number, with one map per kind. After that a lookup is a single find in the map of its kind.
 * Entries are not copied, so the pointers handed out point into the tables themselves. Formatting
 * uses the same string lookup, passes the text to formatChecked and falls back to the raw text.
 */
#include "Resources.h"

#include "MessageFormat.h"

#include <QtCore/QDebug>
#include <unordered_map>

namespace kw::res {

namespace generated {
// Defined by the generated resource index: one entry per resource file.
std::span<const SubsystemTables* const> allSubsystems();
} // namespace generated

namespace {

template <typename T> using Map = std::unordered_map<uint32_t, const T*>;

struct Index
{
    Map<StringResource> strings;
    Map<CommandResource> commands;
    Map<ControlResource> controls;
    Map<DialogResource> dialogs;
    Map<MenuResource> menus;
    Map<AcceleratorResource> accelerators;
    Map<ToolbarResource> toolbars;
    Map<ImageResource> images;
    Map<HintResource> hints;

    Index()
    {
        for (const SubsystemTables* t : generated::allSubsystems()) {
            add(strings, t->strings);
            add(commands, t->commands);
            add(controls, t->controls);
            add(dialogs, t->dialogs);
            add(menus, t->menus);
            add(accelerators, t->accelerators);
            add(toolbars, t->toolbars);
            add(images, t->images);
            add(hints, t->hints);
        }
    }

    template <typename T> static void add(Map<T>& map, std::span<const T> table)
    {
        for (const T& r : table) {
            // emplace keeps an entry that is already present, so for a repeated number the first
            // subsystem in index order wins.
            map.emplace(r.id, &r);
        }
    }
};

const Index& index()
{
    // Built on first use, so the index exists even for a lookup made during static initialisation.
    // C++ runs the initialisation once even when several threads arrive together.
    static const Index instance;
    return instance;
}

template <typename T> const T* find(const Map<T>& map, uint32_t id)
{
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

// Leaves out untouched when the id is unknown; the false return tells that case from a string that
// exists but is empty.
bool loadString(unsigned int id, std::string& out)
{
    const StringResource* r = Resources::findString(StringId(id));
    if (r == nullptr) {
        return false;
    }
    out.assign(r->text);
    return true;
}

// CString::LoadString reaches the string table through this loader, installed when the library loads.
[[maybe_unused]] const bool g_loaderInstalled = (CString::SetStringLoader(&loadString), true);

} // namespace

CString Resources::string(StringId id)
{
    const StringResource* r = findString(id);
    return r ? CString(r->text) : CString();
}

const StringResource* Resources::findString(StringId id)
{
    return find(index().strings, id.value);
}

const CommandResource* Resources::command(CommandId id)
{
    return find(index().commands, id.value);
}

const ControlResource* Resources::control(ControlId id)
{
    return find(index().controls, id.value);
}

const DialogResource* Resources::dialog(DialogId id)
{
    return find(index().dialogs, id.value);
}

const MenuResource* Resources::menu(MenuId id)
{
    return find(index().menus, id.value);
}

const AcceleratorResource* Resources::accelerators(AcceleratorId id)
{
    return find(index().accelerators, id.value);
}

const ToolbarResource* Resources::toolbar(ToolbarId id)
{
    return find(index().toolbars, id.value);
}

const ImageResource* Resources::image(ImageId id)
{
    return find(index().images, id.value);
}

const HintResource* Resources::hint(HintId id)
{
    return find(index().hints, id.value);
}

CString Resources::formatArgs(StringId id, std::span<const FormatArg> args)
{
    const StringResource* r = findString(id);
    if (r == nullptr) {
        qWarning("string %u does not exist; nothing to format", id.value);
        return CString();
    }
    // A plain string without arguments is returned as it is. A plain string with arguments, or a
    // format that rejects them, falls through to the warning.
    if (r->isFormat) {
        if (auto text = formatChecked(r->text, args)) {
            return CString(std::move(*text));
        }
    } else if (args.empty()) {
        return CString(r->text);
    }
    // The text is a string_view and need not end in a null, so %.*s is given its length.
    qWarning("string %u \"%.*s\" cannot take the arguments %s; shown unformatted", id.value,
             static_cast<int>(r->text.size()), r->text.data(), describeArgs(args).c_str());
    return CString(r->text);
}

std::span<const SubsystemTables* const> Resources::subsystems()
{
    return generated::allSubsystems();
}

} // namespace kw::res
