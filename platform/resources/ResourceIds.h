// Typed resource ids. A resource number means nothing without its kind: menu 128 and string 128 are
// different resources. Generated id headers give every name an Id<kinds> that converts only to the
// typed ids of the kinds it was defined in, so passing a command id where a dialog is expected, or
// naming an id that no resource file defines, fails to build.
#pragma once

#include <compare>
#include <cstdint>

namespace kw::res {

enum class Kind : uint8_t
{
    String,
    Command,
    Control,
    Dialog,
    Menu,
    Accelerator,
    Toolbar,
    Image,
    Hint,
};
inline constexpr int kKindCount = 9;

constexpr unsigned kindBit(Kind k)
{
    return 1u << static_cast<unsigned>(k);
}

// Kind masks for Id<>; generated headers spell them out, e.g. Id<kinds::Menu | kinds::String>.
namespace kinds {
inline constexpr unsigned String = kindBit(Kind::String);
inline constexpr unsigned Command = kindBit(Kind::Command);
inline constexpr unsigned Control = kindBit(Kind::Control);
inline constexpr unsigned Dialog = kindBit(Kind::Dialog);
inline constexpr unsigned Menu = kindBit(Kind::Menu);
inline constexpr unsigned Accelerator = kindBit(Kind::Accelerator);
inline constexpr unsigned Toolbar = kindBit(Kind::Toolbar);
inline constexpr unsigned Image = kindBit(Kind::Image);
inline constexpr unsigned Hint = kindBit(Kind::Hint);
} // namespace kinds

// The id of one resource of kind K. Built explicitly from a number where ids come from data
// (a field definition's label string id, a command from a message); lookups of such ids may miss.
template <Kind K> struct TypedId
{
    uint32_t value = 0;

    constexpr TypedId() = default;
    explicit constexpr TypedId(uint32_t v) : value(v) {}
    friend constexpr auto operator<=>(TypedId, TypedId) = default;
};

using StringId = TypedId<Kind::String>;
using CommandId = TypedId<Kind::Command>;
using ControlId = TypedId<Kind::Control>;
using DialogId = TypedId<Kind::Dialog>;
using MenuId = TypedId<Kind::Menu>;
using AcceleratorId = TypedId<Kind::Accelerator>;
using ToolbarId = TypedId<Kind::Toolbar>;
using ImageId = TypedId<Kind::Image>;
using HintId = TypedId<Kind::Hint>;

// A generated name: one number that exists in the kinds of Kinds. It reads as a plain number where
// framework code takes one (message maps, switch labels, UINT parameters).
template <unsigned Kinds> struct Id
{
    uint32_t value;

    constexpr operator uint32_t() const { return value; }

    template <Kind K>
    requires((Kinds & kindBit(K)) != 0) constexpr operator TypedId<K>() const { return TypedId<K>(value); }
};

} // namespace kw::res
