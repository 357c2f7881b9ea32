// The spectra a review lists, in order (the order the plot stacks them in); the list owns them.
#pragma once

#include <algorithm>
#include <memory>
#include <model/data/Spectrum.h>
#include <vector>

class Spectra : public std::vector<std::unique_ptr<Spectrum>>
{
public:
    // The position of the spectrum, -1 when the list does not hold it.
    int IndexOf(const Spectrum* spectrum) const
    {
        const auto at = std::find_if(begin(), end(), [spectrum](const auto& s) { return s.get() == spectrum; });
        return at == end() ? -1 : int(at - begin());
    }
    // Takes the spectrum out of the list and hands it back (null when not listed).
    std::unique_ptr<Spectrum> Take(const Spectrum* spectrum)
    {
        const int at = IndexOf(spectrum);
        if (at < 0)
            return nullptr;
        std::unique_ptr<Spectrum> out = std::move((*this)[std::size_t(at)]);
        erase(begin() + at);
        return out;
    }
};
