/*
 * Looks the text up in one table that serves both directions, so a new delimiter takes one more
 * row and a larger array size.
 */
#include "DelimiterTokens.h"

#include <array>

namespace {
struct DelimiterToken
{
    const char* token;
    const char* characters;
};

// Because whole texts are compared, "[cr][lf]" matches its own row and not the one for "[cr]".
const std::array<DelimiterToken, 5> kTokens = {{
    {"[tab]", "\t"},
    {"[cr]", "\r"},
    {"[lf]", "\n"},
    {"[cr][lf]", "\r\n"},
    {"[space]", " "},
}};
} // namespace

void ConvertDelimiterTokens(DelimiterDirection direction, CString& text)
{
    const bool toCharacters = direction == DelimiterDirection::ToCharacters;
    for (const DelimiterToken& t : kTokens) {
        if (text == (toCharacters ? t.token : t.characters)) {
            text = toCharacters ? t.characters : t.token;
            return;
        }
    }
}
