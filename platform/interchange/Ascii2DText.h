// Reads the text of an ASCII 2D file: a time (minutes) and a signal per line, the columns separated by a
// tab, semicolon, comma or blanks. Lines before the first line of numbers are headers and are skipped;
// once the numbers start, every non-blank line must hold two. With tabs or semicolons between the columns
// a decimal comma is read as a point.
#pragma once

#include <interchange/AiaChromatogram.h>
#include <string>
#include <string_view>

namespace Ascii2DText {

// 0, or an InterchangeStatus (XFER_MALFORMED, XFER_NO_DATA, XFER_NOT_UNIFORM, XFER_TOO_LARGE); fills the
// channel's start, interval and values. The times must be evenly spaced within half an interval.
int Parse(std::string_view text, AiaChromatogram& out);

// The same format written: with `header`, lines naming the sample, channel and columns first; then a line
// per point of time and value with `delimiter` between them, `recordEnd` after each and `decimalPoint` in
// the numbers. Values keep fifteen significant digits.
std::string Format(const AiaChromatogram& channel, const std::string& delimiter, const std::string& recordEnd,
                   const std::string& decimalPoint, bool header);

} // namespace Ascii2DText
