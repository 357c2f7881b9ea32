// Formatting of format strings with checked arguments. A mismatch (wrong count or kind) is a fault in
// the caller; it yields nullopt so that the caller can show the raw text rather than garbage or a crash.
#pragma once

#include <optional>
#include <resources/FormatArg.h>
#include <span>
#include <string>
#include <string_view>

namespace kw::res {

std::optional<std::string> formatChecked(std::string_view format, std::span<const FormatArg> args);

// The argument kinds a caller passed, as "(s, d)", for the diagnostic of a mismatch.
std::string describeArgs(std::span<const FormatArg> args);

} // namespace kw::res
