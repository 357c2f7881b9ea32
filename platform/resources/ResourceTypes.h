// The resources as plain data, the form the generated tables take. Text is UTF-8 and lives as long
// as the program (the tables are static), so views into it may be kept freely.
#pragma once

#include <cstdint>
#include <resources/ResourceIds.h>
#include <span>
#include <string_view>

namespace kw::res {

struct StringResource
{
    uint32_t id;
    std::string_view text;
    // Declared as a format string: its placeholders were checked when the tables were generated.
    bool isFormat;
};

struct CommandResource
{
    uint32_t id;
    std::string_view prompt;  // status-bar text
    std::string_view tooltip; // empty when the command has none
};

struct ControlResource
{
    uint32_t id;
};

struct HintResource
{
    uint32_t id;
    std::string_view name; // for diagnostics: hint codes are otherwise bare numbers
};

struct MenuItem
{
    enum class Type : uint8_t
    {
        Command,
        Popup,
        Separator,
    };
    enum Flag : uint8_t
    {
        Checked = 1,
        Grayed = 2,
    };
    Type type;
    uint32_t command;      // Command only
    std::string_view text; // "&Print...\tCtrl+P": mnemonic and shortcut text as shown
    uint8_t flags;
    std::span<const MenuItem> items; // Popup only, in menu order
};

// A menu bar or context menu: its top-level items in order, so items can be removed by position.
struct MenuResource
{
    uint32_t id;
    std::span<const MenuItem> items;
};

struct Accelerator
{
    enum Modifier : uint8_t
    {
        Ctrl = 1,
        Shift = 2,
        Alt = 4,
    };
    uint8_t modifiers;
    std::string_view key;      // "P", "F5", "Delete": key names as QKeySequence reads them
    std::string_view sequence; // the whole shortcut, "Ctrl+Shift+P"
    uint32_t command;
};

struct AcceleratorResource
{
    uint32_t id;
    std::span<const Accelerator> entries;
};

struct ToolbarButton
{
    uint32_t command; // 0 for a separator
    bool isSeparator() const { return command == 0; }
};

// Buttons take their pictures from the bitmap strip in order, separators skipped.
struct ToolbarResource
{
    uint32_t id;
    uint32_t bitmap; // image id, 0 when the bar has none
    uint16_t buttonWidth;
    uint16_t buttonHeight;
    std::span<const ToolbarButton> buttons;
};

enum class ControlKind : uint8_t
{
    Edit,
    Static,
    Button,
    Check,
    Radio,
    GroupBox,
    Combo,
    ListBox,
    ListControl,
    Tree,
    Spin,
    Progress,
    Tab,
    Custom,
};

enum ControlStyle : uint32_t
{
    TabStop = 1u << 0,
    Group = 1u << 1, // starts a group: arrow keys and radio buttons stay within it
    Disabled = 1u << 2,
    Hidden = 1u << 3,
    DefaultButton = 1u << 4,
    ReadOnly = 1u << 5,
    Multiline = 1u << 6,
    Password = 1u << 7,
    Number = 1u << 8,
    Sort = 1u << 9,
    DropDownList = 1u << 10, // a combo box without an edit field
    Border = 1u << 11,
    VScroll = 1u << 12,
    HScroll = 1u << 13,
    WantReturn = 1u << 14,
    Report = 1u << 15, // list control in report (columns) view
    SingleSelection = 1u << 16,
    ShowSelectionAlways = 1u << 17,
    OwnerDraw = 1u << 18,         // a button or a list box (of fixed item height) its parent draws
    OwnerDrawVariable = 1u << 19, // a list box whose parent measures and draws each item
    EditLabels = 1u << 20,        // a tree whose labels are edited in place
};

// A rectangle in dialog units: x and width in quarters of the average character width, y and height
// in eighths of the character height.
struct DialogRect
{
    int16_t x, y, cx, cy;
};

struct DialogControl
{
    ControlKind kind;
    uint32_t id;
    std::string_view text;
    std::string_view className; // Custom only
    uint32_t style;             // ControlStyle bits
    bool hasRect;               // false: the dialog lays the control out in rows
    DialogRect rect;
    bool has(ControlStyle s) const { return (style & s) != 0; }
};

struct DialogResource
{
    enum Flag : uint8_t
    {
        Child = 1, // a form view, page or dialog bar rather than a window of its own
    };
    uint32_t id;
    std::string_view caption;
    int16_t cx, cy; // size in dialog units
    std::string_view fontName;
    uint8_t fontSize; // points
    uint8_t flags;
    std::span<const DialogControl> controls; // in tab order
};

struct ImageResource
{
    uint32_t id;
    std::string_view format; // "svg" or "png"
    std::span<const unsigned char> data;
};

// A generated name, for checks that every name resolves in every kind it claims.
struct SymbolInfo
{
    std::string_view name;
    uint32_t id;
    unsigned kinds; // kindBit mask
};

// The tables of one resource file.
struct SubsystemTables
{
    std::string_view name;
    std::span<const StringResource> strings;
    std::span<const CommandResource> commands;
    std::span<const ControlResource> controls;
    std::span<const DialogResource> dialogs;
    std::span<const MenuResource> menus;
    std::span<const AcceleratorResource> accelerators;
    std::span<const ToolbarResource> toolbars;
    std::span<const ImageResource> images;
    std::span<const HintResource> hints;
    std::span<const SymbolInfo> symbols;
};

} // namespace kw::res
