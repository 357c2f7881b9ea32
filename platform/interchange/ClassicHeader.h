// A check of a classic netCDF header (CDF-1 and CDF-2, the layouts of AIA/ANDI files) made before the
// netCDF library sees the file: that library trusts the counts and lengths it reads and will loop or
// allocate without bound on a damaged header. Every count, name, attribute and variable extent must fit
// inside the file.
#pragma once

#include <cstdint>
#include <string_view>

namespace ClassicHeader {

// The most header bytes read for the check; AIA headers take a few kilobytes.
inline constexpr std::size_t kMaxHeaderBytes = 1 << 20;

// `head` is the start of the file (all of it when shorter than kMaxHeaderBytes), `fileBytes` its size.
bool IsSound(std::string_view head, std::uint64_t fileBytes);

} // namespace ClassicHeader
