// The resource compiler's view of one resource file, before names are resolved to numbers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <resources/ResourceTypes.h>
#include <string>
#include <vector>

namespace kw::resgen {

using res::Kind;

struct Location
{
    std::string file;
    int line = 0;
    std::string str() const { return file + ":" + std::to_string(line); }
};

// A use of a name defined somewhere in the resource files; id is filled when names are resolved.
struct Ref
{
    std::string name;
    Kind kind = Kind::Command;
    Location where;
    uint32_t id = 0;
};

// "NUMBER NAME" anywhere an id is given or referenced defines NAME in that kind.
struct Declaration
{
    std::string name;
    uint32_t id = 0;
    Kind kind = Kind::String;
    Location where;
};

struct StringDef
{
    uint32_t id;
    std::string text;
    bool isFormat;
    Location where;
};

struct CommandDef
{
    uint32_t id;
    std::string prompt;
    std::string tooltip;
    Location where;
};

struct HintDef
{
    uint32_t id;
    std::string name;
    Location where;
};

struct MenuItemDef
{
    res::MenuItem::Type type = res::MenuItem::Type::Command;
    Ref command;
    std::string text;
    uint8_t flags = 0;
    std::vector<MenuItemDef> items;
};

struct MenuDef
{
    uint32_t id;
    std::vector<MenuItemDef> items;
    Location where;
};

struct AcceleratorDef
{
    uint8_t modifiers = 0;
    std::string key;
    std::string sequence;
    Ref command;
};

struct AcceleratorTableDef
{
    uint32_t id;
    std::vector<AcceleratorDef> entries;
    Location where;
};

struct ToolbarDef
{
    uint32_t id;
    std::optional<Ref> bitmap;
    uint16_t buttonWidth = 16;
    uint16_t buttonHeight = 15;
    std::vector<std::optional<Ref>> buttons; // nullopt for a separator
    Location where;
};

struct ControlDef
{
    res::ControlKind kind = res::ControlKind::Static;
    Ref id;
    std::string text;
    std::string className;
    uint32_t style = 0;
    bool hasRect = false;
    res::DialogRect rect{};
};

struct DialogDef
{
    uint32_t id;
    std::string caption;
    int16_t cx = 0;
    int16_t cy = 0;
    std::string fontName; // empty: the desktop's dialog font
    uint8_t fontSize = 0;
    uint8_t flags = 0;
    std::vector<ControlDef> controls;
    Location where;
};

struct ImageDef
{
    uint32_t id;
    std::string format;
    std::vector<unsigned char> data;
    Location where;
};

struct FileModel
{
    std::string subsystem;
    std::filesystem::path path;
    std::vector<Declaration> declarations;
    std::vector<StringDef> strings;
    std::vector<CommandDef> commands;
    std::vector<HintDef> hints;
    std::vector<MenuDef> menus;
    std::vector<AcceleratorTableDef> accelerators;
    std::vector<ToolbarDef> toolbars;
    std::vector<DialogDef> dialogs;
    std::vector<ImageDef> images;
    std::vector<std::filesystem::path> imageFiles;
};

} // namespace kw::resgen

namespace kw::resgen {

// A name after all files are read: one number, the kinds it exists in, and the file that defines it.
struct Symbol
{
    std::string name;
    uint32_t id = 0;
    unsigned kinds = 0;
    size_t file = 0; // index into the compiled files
    Location where;
};

} // namespace kw::resgen
