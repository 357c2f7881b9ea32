/*
 * Tests whether bytes are well-formed UTF-8 and converts other encodings to UTF-8 through iconv.
 * LegacyToUtf8 joins the two: it scans the whole text first and converts only when the scan meets
 * an invalid sequence.
 */
#include "TextDecoding.h"

#include <cerrno>
#include <iconv.h>

namespace kw::text {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at s[i], or 0 (overlong forms, surrogates and values above
// U+10FFFF are not valid).
size_t sequenceLength(std::string_view s, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) {
        return 1;
    }
    size_t n = 0;
    // These bounds apply to the second byte only. A narrower range there rules out the overlong
    // forms, surrogates and too large values: E0 80 80 fails because 80 is below A0.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        low = b == 0xE0 ? 0xA0 : 0x80;
        high = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        low = b == 0xF0 ? 0x90 : 0x80;
        high = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off at the end is refused before its missing
    // bytes are read.
    if (i + n > s.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (size_t k = 2; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return n;
}

} // namespace

bool IsUtf8(std::string_view bytes)
{
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = sequenceLength(bytes, i);
        if (n == 0) {
            return false;
        }
        i += n;
    }
    return true;
}

std::string ToUtf8(std::string_view bytes, const char* encoding)
{
    iconv_t cd = iconv_open("UTF-8", encoding);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::string(bytes);
    }
    std::string out;
    out.reserve(bytes.size() * 2);
    char buffer[1024];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        // E2BIG only says that the buffer is full. iconv has moved in and inLeft past what it
        // converted, so the next pass continues from there.
        if (rc != static_cast<size_t>(-1) || errno == E2BIG) {
            continue;
        }
        // An undefined byte or a sequence cut off at the end: mark it and go on after it.
        out.append(kReplacement);
        // One byte is skipped, and the call with null arguments puts the converter back in its
        // initial state.
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

std::string LegacyToUtf8(std::string_view bytes)
{
    return IsUtf8(bytes) ? std::string(bytes) : ToUtf8(bytes, "WINDOWS-1252");
}

} // namespace kw::text
