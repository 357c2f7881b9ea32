// How a served interface is written: one table of rows, each naming a member as the bus knows it (name,
// dispatch id, signatures) beside the C++ member that answers it. A new interface is its table and the
// virtual members of its class; the generic adaptor (TableAdaptor) runs the rows.
//
//     constexpr auto kReport = Rows(kVisible,
//                                   Method<&ReportAutomation::EditMethod>("EditMethod", 2, "s", "i"),
//                                   kDocumentBase);
//
// The compiler checks each row's signatures against its member, so the two cannot drift apart.
// Arguments map by type: bool b, std::int16_t n, std::int32_t i, CString s, IdList au, ObjectRef (so),
// std::string ay. A non-const reference parameter is an out parameter, answered after the result:
// GetIds(IdList& ids, long kind) -> long takes "i" and answers "iau".
#pragma once

#include "AutomationObject.h"
#include "DispatchInterface.h"
#include "DispatchValues.h"

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace automation::table {

namespace detail {

template <typename T> struct Wire;

template <> struct Wire<bool>
{
    static constexpr std::string_view code = "b";
    static bool From(const QVariant& v) { return v.toBool(); }
    static QVariant To(bool value) { return value; }
};

template <> struct Wire<std::int16_t>
{
    static constexpr std::string_view code = "n";
    static std::int16_t From(const QVariant& v) { return static_cast<std::int16_t>(v.toInt()); }
};

template <> struct Wire<std::int32_t>
{
    static constexpr std::string_view code = "i";
    static std::int32_t From(const QVariant& v) { return v.toInt(); }
    static QVariant To(std::int32_t value) { return value; }
};

template <> struct Wire<CString>
{
    static constexpr std::string_view code = "s";
    static CString From(const QVariant& v) { return wire::ToText(v); }
    static QVariant To(const CString& value) { return wire::Text(value); }
};

template <> struct Wire<IdList>
{
    static constexpr std::string_view code = "au";
    static IdList From(const QVariant& v) { return wire::ToIds(v); }
    static QVariant To(const IdList& value) { return wire::Ids(value); }
};

template <> struct Wire<ObjectRef>
{
    static constexpr std::string_view code = "(so)";
    static ObjectRef From(const QVariant& v) { return wire::ToObject(v); }
};

template <> struct Wire<std::string>
{
    static constexpr std::string_view code = "ay";
    static std::string From(const QVariant& v) { return wire::ToBytes(v); }
};

template <typename A>
constexpr bool kIsOut = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;

template <typename A> using Plain = std::remove_cvref_t<A>;

template <typename A>
constexpr std::string_view InCode = kIsOut<A> ? std::string_view() : Wire<Plain<A>>::code;

template <typename A>
constexpr std::string_view OutCode = kIsOut<A> ? Wire<Plain<A>>::code : std::string_view();

template <typename R> constexpr std::string_view ResultCode = Wire<R>::code;

template <> inline constexpr std::string_view ResultCode<void> = {};

// Whether `signature` is exactly `codes` one after the other.
consteval bool Spells(std::string_view signature, std::initializer_list<std::string_view> codes)
{
    for (std::string_view code : codes) {
        if (!signature.starts_with(code)) {
            return false;
        }
        signature.remove_prefix(code.size());
    }
    return signature.empty();
}

template <auto Member> struct Bound;

// Reads the in arguments in order, calls the member, answers its result and then its out parameters.
template <typename C, typename R, typename... A, R (C::*Member)(A...)> struct Bound<Member>
{
    static consteval bool Fits(std::string_view in, std::string_view out)
    {
        return Spells(in, {InCode<A>...}) && Spells(out, {ResultCode<R>, OutCode<A>...});
    }

    static QVariantList Call(AutomationObject& object, const QVariantList& args)
    {
        return CallWith(static_cast<C&>(object), args, std::index_sequence_for<A...>{});
    }

private:
    template <std::size_t... I>
    static QVariantList CallWith(C& self, const QVariantList& args, std::index_sequence<I...>)
    {
        std::tuple<Plain<A>...> values;
        int next = 0;
        [[maybe_unused]] const auto read = [&]<std::size_t K>() {
            using Arg = std::tuple_element_t<K, std::tuple<A...>>;
            if constexpr (!kIsOut<Arg>) {
                std::get<K>(values) = Wire<Plain<Arg>>::From(args.at(next++));
            }
        };
        (read.template operator()<I>(), ...);
        QVariantList answers;
        if constexpr (std::is_void_v<R>) {
            (self.*Member)(std::get<I>(values)...);
        } else {
            answers << Wire<R>::To((self.*Member)(std::get<I>(values)...));
        }
        [[maybe_unused]] const auto answer = [&]<std::size_t K>() {
            using Arg = std::tuple_element_t<K, std::tuple<A...>>;
            if constexpr (kIsOut<Arg>) {
                answers << Wire<Plain<Arg>>::To(std::get<K>(values));
            }
        };
        (answer.template operator()<I>(), ...);
        return answers;
    }
};

template <std::size_t N>
constexpr void Append(std::span<DispatchMember> rows, std::size_t& at,
                      const std::array<DispatchMember, N>& part)
{
    for (const DispatchMember& row : part) {
        rows[at++] = row;
    }
}

constexpr void Append(std::span<DispatchMember> rows, std::size_t& at, const DispatchMember& row)
{
    rows[at++] = row;
}

template <typename T> constexpr std::size_t kRowCount = 1;

template <std::size_t N> constexpr std::size_t kRowCount<std::array<DispatchMember, N>> = N;

} // namespace detail

// A method answered by `Member`. A row whose signatures do not fit the member fails the build.
template <auto Member>
consteval DispatchMember Method(const char* name, std::int32_t dispid, const char* in, const char* out)
{
    if (!detail::Bound<Member>::Fits(in, out)) {
        throw "the row's signatures do not fit its member";
    }
    return DispatchMember{name, dispid, DispatchMember::Kind::Method, in, out, &detail::Bound<Member>::Call};
}

// A property of `type`: the reader named `get`, the writer named `put`, both under one dispatch id.
template <auto Get, auto Put>
consteval std::array<DispatchMember, 2> Property(const char* get, const char* put, std::int32_t dispid,
                                                 const char* type)
{
    if (!detail::Bound<Get>::Fits("", type) || !detail::Bound<Put>::Fits(type, "")) {
        throw "the property's type does not fit its members";
    }
    return {
        DispatchMember{get, dispid, DispatchMember::Kind::PropertyGet, "", type, &detail::Bound<Get>::Call},
        DispatchMember{put, dispid, DispatchMember::Kind::PropertyPut, type, "", &detail::Bound<Put>::Call}};
}

// Rows and groups of rows (std::array) joined in order into one table.
template <typename... Parts> consteval auto Rows(const Parts&... parts)
{
    std::array<DispatchMember, (detail::kRowCount<Parts> + ...)> rows{};
    std::size_t at = 0;
    (detail::Append(rows, at, parts), ...);
    return rows;
}

} // namespace automation::table
