// The delimiters of an export method are stored as characters but shown as tokens ("[tab]", "[cr][lf]"…),
// since a person can neither see nor type a tab or a line end in a combo box.
#pragma once

#include <framework/core/CString.h>

enum class DelimiterDirection
{
    ToCharacters, // the controls are being read
    ToTokens      // the controls are being filled
};

// A text equal to a token (exact and whole, case counts) becomes its characters, or characters equal to a
// token's become the token; every other text is left as it is.
void ConvertDelimiterTokens(DelimiterDirection direction, CString& text);
