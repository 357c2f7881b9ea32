/*
 * Splits a format string into literal and placeholder pieces and works out the kind of argument
 * each placeholder needs. parseFormat scans once from left to right; at a percent sign
 * isPrintfField looks ahead to choose between the two forms, and parseSpec reads the fields for
 * printf and typed positional placeholders. Kinds of printf arguments are recorded as they appear,
 * those of positional ones by number and copied over at the end. The first error ends the parse
 * without a result. The pieces view the input text, which has to outlive them.
 */
#include "FormatSpec.h"

#include <cstring>

namespace kw::res {

namespace {

// Wider fields than this are a typo, and would make the formatter allocate without bound.
constexpr int kMaxField = 999;

std::optional<ArgKind> kindOfConversion(char c)
{
    // strchr also finds the string's terminator, so a zero character has to be excluded first.
    if (c != 0 && std::strchr("diuxXoc", c) != nullptr) {
        return ArgKind::Integer;
    }
    if (c != 0 && std::strchr("fFeEgG", c) != nullptr) {
        return ArgKind::Real;
    }
    if (c == 's') {
        return ArgKind::Text;
    }
    return std::nullopt;
}

// Always returns false so parseSpec can report and leave in one statement; a caller that wants no
// message passes null.
bool fail(std::string* error, std::string message)
{
    if (error != nullptr) {
        *error = std::move(message);
    }
    return false;
}

// Reads "flags width .precision length conversion" from text at pos; leaves pos after the conversion.
bool parseSpec(std::string_view text, size_t& pos, FormatPiece& piece, std::string* error)
{
    const size_t start = pos;
    while (pos < text.size() && std::strchr("-+ #0", text[pos]) != nullptr) {
        ++pos;
    }
    auto number = [&]() {
        int value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Clamping at 1000 keeps a long run of digits from overflowing while still consuming
            // it: 12345 goes 1, 12, 123, 1000, 1000 and is refused. With no digits the result is
            // 0, so width and precision may be left out.
            value = std::min(value * 10 + (text[pos] - '0'), kMaxField + 1);
            ++pos;
        }
        return value;
    };
    if (number() > kMaxField) {
        return fail(error, "field width above " + std::to_string(kMaxField));
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        if (number() > kMaxField) {
            return fail(error, "precision above " + std::to_string(kMaxField));
        }
    }
    // Taken before the length modifier is skipped, so \"%-8lld\" leaves the spec \"-8\" and the
    // conversion d. The formatter adds the length that fits its own argument.
    piece.spec = text.substr(start, pos - start);
    // Length modifiers say how wide a C argument is; our arguments carry their own width.
    while (pos < text.size() && std::strchr("hlLzjtq", text[pos]) != nullptr) {
        ++pos;
    }
    if (text.substr(pos, 3) == "I64") {
        pos += 3;
    }
    if (pos >= text.size()) {
        return fail(error, "placeholder without a conversion at the end");
    }
    piece.conversion = text[pos];
    // A '*' width also ends up here, since it is neither flag nor digit, and is refused like %n
    // and %p.
    if (!kindOfConversion(piece.conversion)) {
        return fail(error,
                    std::string("unsupported conversion '%") + std::string(piece.spec) + text[pos] + "'");
    }
    ++pos;
    return true;
}

// "%5.2f" and "%4s" are printf fields, not positional arguments 5 and 4: a placeholder that starts with
// digits is printf when a conversion follows them.
bool isPrintfField(std::string_view text, size_t pos)
{
    // pos is a copy, so this look-ahead consumes nothing. \"%1 of\" stops at the space and
    // \"%1!d!\" at the '!', so both are positional, while \"%5ld\" reaches its d and is printf.
    auto skip = [&](const char* set) {
        while (pos < text.size() && std::strchr(set, text[pos]) != nullptr) {
            ++pos;
        }
    };
    skip("0123456789");
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        skip("0123456789");
    }
    skip("hlLzjtq");
    if (text.substr(pos, 3) == "I64") {
        pos += 3;
    }
    return pos < text.size() && kindOfConversion(text[pos]).has_value();
}

} // namespace

char argKindCode(ArgKind kind)
{
    switch (kind) {
    case ArgKind::Integer:
        return 'd';
    case ArgKind::Real:
        return 'f';
    case ArgKind::Text:
        return 's';
    }
    return '?';
}

std::optional<ParsedFormat> parseFormat(std::string_view text, std::string* error)
{
    ParsedFormat result;
    // Indexed by argument number minus one; an empty entry is a number not seen so far.
    std::vector<std::optional<ArgKind>> positional;
    bool sawPrintf = false;
    size_t literalStart = 0;
    size_t pos = 0;
    auto flushLiteral = [&](size_t end) {
        // Adjacent placeholders leave no text between them, and no empty piece is stored for that.
        if (end > literalStart) {
            FormatPiece literal;
            literal.literal = text.substr(literalStart, end - literalStart);
            result.pieces.push_back(literal);
        }
    };
    while (pos < text.size()) {
        if (text[pos] != '%') {
            ++pos;
            continue;
        }
        flushLiteral(pos);
        ++pos;
        if (pos < text.size() && text[pos] == '%') {
            // \"50%% of\" therefore becomes the two pieces \"50\" and \"% of\", with no unescaping
            // needed later.
            literalStart = pos; // the second '%' starts the next literal
            ++pos;
            continue;
        }
        FormatPiece piece;
        // A leading 0 is left to printf, where it is a flag; argument numbers start at 1.
        if (pos < text.size() && text[pos] >= '1' && text[pos] <= '9' && !isPrintfField(text, pos)) {
            int index = 0;
            // Stopping once the index reaches 100 bounds it at three digits, enough to tell that
            // it is too large.
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && index < 100) {
                index = index * 10 + (text[pos] - '0');
                ++pos;
            }
            if (index > 99) {
                fail(error, "positional argument above %99");
                return std::nullopt;
            }
            // An untyped placeholder is text; parseSpec replaces this when a type follows between
            // exclamation marks.
            piece.conversion = 's';
            if (pos < text.size() && text[pos] == '!') {
                ++pos;
                if (!parseSpec(text, pos, piece, error)) {
                    return std::nullopt;
                }
                if (pos >= text.size() || text[pos] != '!') {
                    fail(error,
                         "typed positional argument %" + std::to_string(index) + " lacks its closing '!'");
                    return std::nullopt;
                }
                ++pos;
            }
            piece.arg = index - 1;
            // Safe to dereference: the conversion is either the 's' set above or one parseSpec has
            // accepted.
            const ArgKind kind = *kindOfConversion(piece.conversion);
            if (positional.size() < static_cast<size_t>(index)) {
                positional.resize(static_cast<size_t>(index));
            }
            auto& declared = positional[static_cast<size_t>(index - 1)];
            // A number may be repeated, but only with one kind: \"%1 %1!d!\" asks for text and an
            // integer and is refused.
            if (declared && *declared != kind) {
                fail(error, "argument %" + std::to_string(index) + " is used with two kinds");
                return std::nullopt;
            }
            declared = kind;
        } else {
            if (!parseSpec(text, pos, piece, error)) {
                return std::nullopt;
            }
            sawPrintf = true;
            // Printf placeholders take arguments in order of appearance, so the next index is the
            // count so far.
            piece.arg = static_cast<int>(result.args.size());
            result.args.push_back(*kindOfConversion(piece.conversion));
        }
        result.pieces.push_back(piece);
        literalStart = pos;
    }
    flushLiteral(pos);
    // Tested after the scan because either form may come first.
    if (sawPrintf && !positional.empty()) {
        fail(error, "printf and positional placeholders are mixed");
        return std::nullopt;
    }
    for (size_t i = 0; i < positional.size(); ++i) {
        // \"%1 %3\" leaves the second entry empty. It has no kind to check an argument against, so
        // the gap is an error.
        if (!positional[i]) {
            fail(error, "argument %" + std::to_string(i + 1) + " is never used");
            return std::nullopt;
        }
        result.args.push_back(*positional[i]);
    }
    return result;
}

} // namespace kw::res
