// A list of chromatograms the engine is handed or fills: borrowed, the caller owns them.
#pragma once

#include <model/data/ChromDB.h>
#include <vector>

using Chroms = std::vector<ChromDB*>;
