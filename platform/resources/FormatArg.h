// One argument of a checked format: it knows its kind, so the formatter can refuse a mismatch instead
// of reading the wrong type as C's varargs would.
#pragma once

#include <concepts>
#include <cstdint>
#include <resources/FormatSpec.h>
#include <string>
#include <string_view>
#include <type_traits>

class CString;
class QString;

namespace kw::res {

class FormatArg
{
public:
    template <std::integral T>
    FormatArg(T value)
        : m_kind(ArgKind::Integer), m_isSigned(std::is_signed_v<T>), m_signed(static_cast<int64_t>(value)),
          // an unsigned conversion shows a negative value as its own width shows it (-1 as 4294967295)
          m_unsigned(static_cast<std::make_unsigned_t<T>>(value))
    {
    }
    template <std::floating_point T>
    FormatArg(T value) : m_kind(ArgKind::Real), m_real(static_cast<double>(value))
    {
    }
    FormatArg(const char* text) : m_kind(ArgKind::Text), m_text(text ? text : "") {}
    FormatArg(std::string_view text) : m_kind(ArgKind::Text), m_text(text) {}
    FormatArg(const std::string& text) : m_kind(ArgKind::Text), m_text(text) {}
    FormatArg(const CString& text);
    FormatArg(const QString& text);

    ArgKind kind() const { return m_kind; }
    bool isSigned() const { return m_isSigned; }
    int64_t signedValue() const { return m_signed; }
    uint64_t unsignedValue() const { return m_unsigned; }
    double real() const { return m_real; }
    const std::string& text() const { return m_text; }

private:
    ArgKind m_kind;
    bool m_isSigned = false;
    int64_t m_signed = 0;
    uint64_t m_unsigned = 0;
    double m_real = 0;
    std::string m_text;
};

} // namespace kw::res
