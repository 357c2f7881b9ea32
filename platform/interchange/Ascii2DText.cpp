/*
 * Converts a chromatogram to two-column text and back. Format writes an optional header and then
 * one time and signal per record. Parse goes the other way: readColumns splits the text into
 * lines, readLine picks the delimiter and reads two fields through toNumber, and EvenTimes::Fit is
 * handed the collected times to set the start and interval. No state is kept between calls;
 * results travel through reference parameters.
 */
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <interchange/AiaChromFile.h>
#include <interchange/Ascii2DText.h>
#include <interchange/EvenTimes.h>
#include <interchange/InterchangeStatus.h>
#include <new>
#include <vector>

namespace {

enum class Line
{
    Blank,
    Text,
    Numbers,
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The common case, read without the library's general conversion, which costs most of a file's reading
// time: at most 15 significant digits and a power of ten up to 22, where the digits and the power are
// both exact doubles, so one multiplication or division rounds correctly. A decimal comma counts as the
// point when `comma` is set. Anything else answers false
// and goes to std::from_chars.
bool exactDecimal(const char* p, const char* e, bool comma, double& out)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = p < e && *p == '-';
    p += negative ? 1 : 0;
    // Digits collect as an integer and `scale` holds the power of ten: -0.0125 gives 125 with
    // scale -4, and 125 / 1e4 is negated at the end.
    std::uint64_t digits = 0;
    int count = 0;
    int scale = 0;
    bool point = false;
    bool any = false;
    for (; p < e; ++p) {
        if (*p >= '0' && *p <= '9') {
            any = true;
            // Leading zeros do not use up the 15 digits, though after the point they still move
            // the scale.
            if (digits == 0 && *p == '0') {
                scale -= point ? 1 : 0;
                continue;
            }
            if (++count > 15)
                return false;
            digits = digits * 10 + std::uint64_t(*p - '0');
            scale -= point ? 1 : 0;
        } else if ((*p == '.' || (comma && *p == ',')) && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any)
        return false;
    if (p < e && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool minus = p < e && *p == '-';
        p += (p < e && (*p == '-' || *p == '+')) ? 1 : 0;
        int exponent = 0;
        const char* first = p;
        // The cap keeps `exponent` from overflowing; a value that reaches it fails the scale test
        // below or leaves digits unread, which fails as well.
        for (; p < e && *p >= '0' && *p <= '9' && exponent < 1000; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (p == first)
            return false;
        scale += minus ? -exponent : exponent;
    }
    if (p != e || scale < -22 || scale > 22)
        return false;
    const double value = double(digits);
    out = scale < 0 ? value / kPowers[-scale] : value * kPowers[scale];
    out = negative ? -out : out;
    return true;
}

// One field as a number, the whole field taken; a decimal comma becomes a point when `comma` is set.
bool toNumber(const char* b, const char* e, bool comma, double& out)
{
    while (b < e && isBlank(*b))
        ++b;
    while (e > b && isBlank(e[-1]))
        --e;
    if (b < e && *b == '+')
        ++b;
    // The limit is the size of the buffer below, so the copy fits.
    if (b == e || e - b > 64)
        return false;
    if (exactDecimal(b, e, comma, out))
        return true;
    char buffer[64];
    // std::from_chars knows only the point, and the text itself is const, so the commas are
    // swapped in a copy. 1,2,3 becomes 1.2.3 and fails because its end is not reached.
    if (comma) {
        std::memcpy(buffer, b, std::size_t(e - b));
        for (char* c = buffer; c < buffer + (e - b); ++c)
            *c = *c == ',' ? '.' : *c;
        e = buffer + (e - b);
        b = buffer;
    }
    const auto [end, error] = std::from_chars(b, e, out);
    // std::from_chars also accepts inf and nan, which isfinite turns away.
    return error == std::errc() && end == e && std::isfinite(out);
}

// The end of the field that starts at b: the delimiter, or for blank-separated columns the next blank.
const char* fieldEnd(const char* b, const char* e, char delimiter)
{
    if (delimiter == ' ') {
        while (b < e && isBlank(*b))
            ++b;
        while (b < e && !isBlank(*b))
            ++b;
        return b;
    }
    const void* found = std::memchr(b, delimiter, std::size_t(e - b));
    return found ? static_cast<const char*>(found) : e;
}

char delimiterOf(const char* b, const char* e)
{
    // The order matters: 0,5;1,2 holds both a semicolon and commas, and testing the semicolon
    // first splits it into 0,5 and 1,2 with decimal commas.
    for (char candidate : {'\t', ';', ','}) {
        if (std::memchr(b, candidate, std::size_t(e - b)))
            return candidate;
    }
    return ' ';
}

Line readLine(const char* b, const char* e, double& time, double& signal)
{
    while (b < e && isBlank(*b))
        ++b;
    while (e > b && isBlank(e[-1]))
        --e;
    if (b == e)
        return Line::Blank;
    const char delimiter = delimiterOf(b, e);
    const bool comma = delimiter == '\t' || delimiter == ';';
    const char* timeEnd = fieldEnd(b, e, delimiter);
    // A line whose first field runs to its end has no second column and counts as text, even if
    // that field is a number.
    if (!toNumber(b, timeEnd, comma, time) || timeEnd == e)
        return Line::Text;
    // A blank is not stepped over here because fieldEnd skips leading blanks itself. Fields after
    // the second are ignored.
    const char* second = timeEnd + (delimiter == ' ' ? 0 : 1);
    return toNumber(second, fieldEnd(second, e, delimiter), comma, signal) ? Line::Numbers : Line::Text;
}

int readColumns(std::string_view text, std::vector<double>& times, std::vector<double>& values)
{
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        eol = eol ? eol : end;
        double time = 0.0;
        double signal = 0.0;
        const Line line = readLine(p, eol, time, signal);
        // Text ahead of the first number line is taken as a header and skipped; after it, such a
        // line makes the input malformed. Blank lines are passed over anywhere.
        if (line == Line::Numbers) {
            // Checked before adding, so exactly kMaxPoints points are still accepted.
            if (times.size() == AiaChromFile::kMaxPoints)
                return XFER_TOO_LARGE;
            times.push_back(time);
            values.push_back(signal);
        } else if (line == Line::Text && !times.empty()) {
            return XFER_MALFORMED;
        }
        p = eol + 1;
    }
    return 0;
}

} // namespace

namespace Ascii2DText {

std::string Format(const AiaChromatogram& c, const std::string& delimiter, const std::string& recordEnd,
                   const std::string& decimalPoint, bool header)
{
    std::string out;
    if (header) {
        out += "Sample: " + c.sampleName + recordEnd + "Channel: " + c.detectorName + recordEnd;
        out += "Time (min)" + delimiter + "Signal (" + c.detectorUnit + ")" + recordEnd;
    }
    char number[32];
    const auto append = [&](double value) {
        // snprintf is an argument here, so it fills the buffer before the string is built from it.
        // 15 digits need at most 22 characters, sign, point and exponent included.
        std::string text(number, std::size_t(std::snprintf(number, sizeof number, "%.15g", value)));
        if (decimalPoint != ".") {
            if (const std::size_t dot = text.find('.'); dot != std::string::npos)
                text.replace(dot, 1, decimalPoint);
        }
        out += text;
    };
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        // Each time is computed from its index and not by adding up intervals, so rounding does
        // not accumulate: start 1 and interval 0.25 give 1.75 for i = 3.
        append(c.startMinutes + double(i) * c.intervalMinutes);
        out += delimiter;
        append(c.values[i]);
        out += recordEnd;
    }
    return out;
}

int Parse(std::string_view text, AiaChromatogram& out)
{
    out.values.clear();
    std::vector<double> times;
    int rc = XFER_OUT_OF_MEMORY;
    try {
        // Room for one point per 8 characters; shorter lines make the vectors grow. The
        // reservation sits inside the try because it can run out of memory too.
        times.reserve(text.size() / 8);
        out.values.reserve(text.size() / 8);
        rc = readColumns(text, times, out.values);
        if (rc == 0)
            rc = EvenTimes::Fit(times, out.startMinutes, out.intervalMinutes);
    } catch (const std::bad_alloc&) {
        rc = XFER_OUT_OF_MEMORY;
    }
    // Points read before a failure are dropped, so the caller does not get part of a trace.
    if (rc != 0)
        out.values.clear();
    return rc;
}

} // namespace Ascii2DText
