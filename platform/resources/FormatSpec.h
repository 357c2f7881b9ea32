// The grammar of format strings, shared by the resource compiler (which rejects a bad format string
// at build time) and the run-time formatter. Two forms, never mixed in one string:
//   printf:     %s %d %5.2f %-8s %x %c %g %%   (flags - + space # 0, width, precision, length ignored)
//   positional: %1 %2 … %99, each a text argument, or typed as %1!d! %2!.2f!; %% for a percent sign
// Each placeholder declares the kind of its argument; '*' widths and %n/%p are refused. Digits followed
// by a conversion are a printf field ("%4s" is text four wide); write "%1!s!s" for argument 1 then "s".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::res {

enum class ArgKind : uint8_t
{
    Integer,
    Real,
    Text,
};

char argKindCode(ArgKind kind); // 'd', 'f' or 's', for messages and signatures

struct FormatPiece
{
    std::string_view literal; // set for text between placeholders
    int arg = -1;             // 0-based argument index of a placeholder
    char conversion = 0;      // d i u x X o c f F e E g G s
    std::string_view spec;    // flags, width and precision between '%' and the conversion
    bool isPlaceholder() const { return arg >= 0; }
};

struct ParsedFormat
{
    std::vector<FormatPiece> pieces; // views into the parsed text
    std::vector<ArgKind> args;       // the declared kind of each argument, in argument order
};

// nullopt when the text is not a valid format string; error then says why.
std::optional<ParsedFormat> parseFormat(std::string_view text, std::string* error = nullptr);

} // namespace kw::res
