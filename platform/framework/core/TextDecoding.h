// Text that arrives in another encoding becomes UTF-8 here, the encoding CString holds. Files and
// archives written by the older Windows programs hold Windows-1252 text; nothing marks it, but bytes that
// are not valid UTF-8 give it away.
#pragma once

#include <string>
#include <string_view>

namespace kw::text {

bool IsUtf8(std::string_view bytes);

// Converts from a named encoding ("WINDOWS-1252", "ISO-8859-1", "UTF-16LE", ...). A byte sequence the
// encoding does not define becomes U+FFFD; an unknown encoding leaves the bytes as they are.
std::string ToUtf8(std::string_view bytes, const char* encoding);

// The bytes as they are when they are UTF-8 already, else read as Windows-1252.
std::string LegacyToUtf8(std::string_view bytes);

} // namespace kw::text
