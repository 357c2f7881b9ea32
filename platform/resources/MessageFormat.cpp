/*
 * Formats checked arguments into a string, refusing any call whose arguments do not fit the
 * format. formatChecked parses the text with parseFormat, compares the number and kinds of
 * arguments, and only then lets appendArg write each piece. Numbers go through snprintf with a
 * rebuilt format, while text and characters are written by hand as UTF-8. appendArg relies on the
 * earlier check and does not test kinds itself.
 */
#include "MessageFormat.h"

#include <QString>
#include <cstdio>
#include <framework/core/CString.h>

namespace kw::res {

FormatArg::FormatArg(const CString& text) : m_kind(ArgKind::Text), m_text(text.str()) {}

// toStdString gives UTF-8, the encoding appendText counts characters in.
FormatArg::FormatArg(const QString& text) : m_kind(ArgKind::Text), m_text(text.toStdString()) {}

namespace {

// T must match the length modifier and conversion in the format, as snprintf reads the value by
// them; appendArg pairs them.
template <typename T> void appendPrintf(std::string& out, const std::string& format, T value)
{
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    if (n < 0) {
        return;
    }
    // n leaves out the terminator, so 127 characters still fit and 128 do not. Longer results,
    // such as a field 500 wide, are printed again into a string of the exact size.
    if (static_cast<size_t>(n) < sizeof buffer) {
        out.append(buffer, static_cast<size_t>(n));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format.c_str(), value);
    out.append(big.data(), static_cast<size_t>(n));
}

void appendCodePoint(std::string& out, uint32_t cp)
{
    // Surrogates and values beyond the Unicode range have no valid UTF-8 form and become the
    // replacement character.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
    }
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC, for example, is split into 4, 6 and 6 bits and gives the bytes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Width and precision of text count characters, so neither padding nor truncation splits a code point.
void appendText(std::string& out, std::string_view spec, std::string_view text)
{
    bool left = false;
    size_t i = 0;
    while (i < spec.size() && std::string_view("-+ #0").find(spec[i]) != std::string_view::npos) {
        // Of the flags only '-' affects text; the others are skipped to reach the width.
        left = left || spec[i] == '-';
        ++i;
    }
    int width = 0;
    while (i < spec.size() && spec[i] >= '0' && spec[i] <= '9') {
        width = width * 10 + (spec[i++] - '0');
    }
    if (i < spec.size() && spec[i] == '.') {
        int precision = 0;
        // The rest of the spec is digits, held to 999 by parseSpec, so this cannot overflow. A
        // lone '.' means precision 0 and empties the text.
        for (++i; i < spec.size(); ++i) {
            precision = precision * 10 + (spec[i] - '0');
        }
        text = text.substr(0, Utf8PrefixBytes(text, precision));
    }
    // Counted after truncation: \"-8.3\" turns \"naïve\" into \"naï\" and five spaces. Text longer
    // than the width gets no padding and is not cut.
    const int pad = std::max(0, width - Utf8CharCount(text));
    if (!left) {
        out.append(static_cast<size_t>(pad), ' ');
    }
    out += text;
    if (left) {
        out.append(static_cast<size_t>(pad), ' ');
    }
}

void appendArg(std::string& out, const FormatPiece& piece, const FormatArg& arg)
{
    const std::string spec = "%" + std::string(piece.spec);
    switch (piece.conversion) {
    case 'd':
    case 'i':
        // An unsigned argument keeps its value under %d, so a large 64-bit number does not come
        // out negative.
        if (arg.isSigned()) {
            appendPrintf(out, spec + "lld", static_cast<long long>(arg.signedValue()));
        } else {
            appendPrintf(out, spec + "llu", static_cast<unsigned long long>(arg.unsignedValue()));
        }
        break;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
        appendPrintf(out, spec + "ll" + piece.conversion,
                     static_cast<unsigned long long>(arg.unsignedValue()));
        break;
    case 'c':
        // The spec is not passed on, so width and flags have no effect on %c.
        appendCodePoint(out, static_cast<uint32_t>(arg.unsignedValue()));
        break;
    case 's':
        appendText(out, piece.spec, arg.text());
        break;
    default:
        // Only the real conversions are left here, and a double needs no length modifier.
        appendPrintf(out, spec + piece.conversion, arg.real());
        break;
    }
}

} // namespace

std::optional<std::string> formatChecked(std::string_view format, std::span<const FormatArg> args)
{
    const auto parsed = parseFormat(format);
    // The count must match exactly; a surplus argument is refused just as a missing one is.
    if (!parsed || parsed->args.size() != args.size()) {
        return std::nullopt;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        if (parsed->args[i] != args[i].kind()) {
            return std::nullopt;
        }
    }
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    for (const FormatPiece& piece : parsed->pieces) {
        if (piece.isPlaceholder()) {
            // The index is in range because the counts were compared above; a repeated positional
            // number writes the same argument again.
            appendArg(out, piece, args[static_cast<size_t>(piece.arg)]);
        } else {
            out += piece.literal;
        }
    }
    return out;
}

// Gives \"(d, s, f)\" for an integer, a text and a real, and \"()\" for no arguments.
std::string describeArgs(std::span<const FormatArg> args)
{
    std::string out = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        out += argKindCode(args[i].kind());
    }
    return out + ")";
}

} // namespace kw::res
