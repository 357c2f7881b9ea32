// A library searched with a spectrum under the model's search parameters: the spectra handed to the
// numerics, the hits handed back as match rows naming the library spectra they found.
#pragma once

#include <model/data/Library.h>
#include <model/data/MSMatch.h>
#include <model/data/SearchParam.h>
#include <model/data/UVMatch.h>
#include <vector>

namespace LibrarySearch {

// The library's spectra of the query's type compared with the query (its points as read, not as shown),
// the best first as the parameters keep them. A library of the other type finds nothing. 0, or
// MODEL_WRONG_KIND for parameters the comparison refuses.
int Uv(const SearchParam& params, const Spectrum& query, const Library& library, std::vector<UVMatch>& out);
int Ms(const SearchParam& params, const Spectrum& query, const Library& library, std::vector<MSMatch>& out);

} // namespace LibrarySearch
