// Building an entity's field definitions from its members, so that the offsets FieldDef reads through are
// the compiler's and the types match the members'.
#pragma once

#include <QtGlobal>
#include <array>
#include <base/data/FieldDefs.h>
#include <cstddef>
#include <initializer_list>
#include <type_traits>

namespace ModelFields {

// The offset of a member in its class, measured on a real object (the classes have virtual functions, so
// offsetof is not available to us).
template <class T, class M> int OffsetOf(M T::*member)
{
    static const T probe{};
    return int(reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&probe));
}

template <class M> constexpr int TypeOf()
{
    if constexpr (std::is_same_v<M, CString>)
        return FieldTypeCString;
    else if constexpr (std::is_same_v<M, double>)
        return FieldTypeDouble;
    else if constexpr (std::is_same_v<M, quint32>)
        return FieldTypeId;
    else
        static_assert(std::is_same_v<M, int>, "no field type keeps this member type");
    return FieldTypeInt;
}

// A stored field: `width` characters for text, `decimals` for numbers.
template <class T, class M>
FieldDef Field(int id, M T::*member, const char* table, const char* column, const char* title, int width = 0,
               int decimals = 0)
{
    FieldDef def(id, TypeOf<M>(), OffsetOf(member), width, decimals, 0.0, 0.0, true, 0, 0, CString(table),
                 CString(column), TypeOf<M>() == FieldTypeId);
    def.title = title;
    return def;
}

// A stored 0/1 flag kept in an int member, shown as No or Yes.
template <class T>
FieldDef Flag(int id, int T::*member, const char* table, const char* column, const char* title)
{
    FieldDef def(id, FieldTypeBool, OffsetOf(member), 0, 0, 0.0, 1.0, true, 0, 0, CString(table),
                 CString(column), false);
    def.enumDefs.emplace_back(0, "No");
    def.enumDefs.emplace_back(1, "Yes");
    def.title = title;
    return def;
}

// A stored code kept in an int member, shown by the name of its code; a code without a name shows as its
// number. The member, the conditions and the sorting keep to the code, and nobody types one.
template <class T>
FieldDef Coded(int id, int T::*member, const char* table, const char* column, const char* title,
               std::initializer_list<std::pair<int, const char*>> names)
{
    FieldDef def(id, FieldTypeEnum, OffsetOf(member), 0, 0, 0.0, 0.0, true, 0, 0, CString(table),
                 CString(column), true);
    for (const auto& [code, name] : names)
        def.enumDefs.emplace_back(code, name);
    def.title = title;
    return def;
}

// A number computed beside the stored ones (a purity angle, a molar-mass average): it has no column of
// its own and stays unset until whatever computes it has run, so that a table shows an empty cell
// rather than a made-up value.
struct Computed
{
    int id;
    const char* column;
    int decimals;
    const char* title = nullptr; // the heading, where the resources give the field none
};

template <size_t N> struct ComputedValues
{
    std::array<double, N> values;
    ComputedValues() { values.fill(FieldDef::kUnsetDouble); }

    // The value of field `id` of `fields` (the list these values were declared with); null when the list
    // lacks it.
    double* Of(const Computed (&fields)[N], int id)
    {
        for (size_t i = 0; i < N; ++i)
            if (fields[i].id == id)
                return &values[i];
        return nullptr;
    }
};

// Appends one read-only field per entry of `fields`, reading the values of `member` in a row of T.
template <class T, size_t N>
void AppendComputed(FieldDefs& out, const char* table, ComputedValues<N> T::*member,
                    const Computed (&fields)[N])
{
    const int first = OffsetOf(member) + int(offsetof(ComputedValues<N>, values));
    for (size_t i = 0; i < N; ++i) {
        FieldDef def(fields[i].id, FieldTypeDouble, first + int(i * sizeof(double)), 0, fields[i].decimals,
                     0.0, 0.0, true, 0, 0, CString(table), CString(fields[i].column), true);
        if (fields[i].title != nullptr)
            def.title = fields[i].title;
        out.Append(def);
    }
}

} // namespace ModelFields
