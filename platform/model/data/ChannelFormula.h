// A derived channel's formula: terms of PDA or MS data combined into one trace. A term is one wavelength or
// mass ("254") or a band ("300:320": the band's mean for PDA data, its ions added up for MS data), with an
// optional numeric factor in front ("0.5*300:320"). Terms are divided ("254/280") before they are added or
// subtracted ("254-0.5*360+400:410"). There is no product of two termValues: a "*" always follows a factor.
// Nothing of the text is ever evaluated as code: it is parsed against this grammar only.
#pragma once

#include <framework/core/CString.h>
#include <vector>

struct ChannelFormula
{
    char op = '+';       // how the term joins what comes before it: '+', '-' or '/' (the first is '+')
    double factor = 1.0; // the term's numeric factor
    double start = 0.0;  // the band's first wavelength or mass
    double end = 0.0;    // its last; equal to start for one wavelength or mass
};

namespace channelformula {

inline constexpr int kMaxLength = 255;
inline constexpr int kMaxTerms = 16;

// The terms of a formula in order, or false (and `terms` empty) for a text outside the grammar, longer
// than kMaxLength, or of more than kMaxTerms terms.
bool Parse(const CString& text, std::vector<ChannelFormula>& terms);

// The value of the formula at one point, given each term's signal there; NaN (an unset point) where a
// divisor is zero.
double Evaluate(const std::vector<ChannelFormula>& terms, const std::vector<double>& termValues);

// The formulae of a list separated by ";", the whole text trimmed first: an empty piece between two ";" is
// an item (which then fails to parse), a final ";" adds none. The items themselves are not trimmed.
std::vector<CString> SplitList(const CString& text);

} // namespace channelformula
