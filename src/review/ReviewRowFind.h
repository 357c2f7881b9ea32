// The finders of the review's row lists: a linear scan from a start index, the first match wins, so a
// caller that wants every match asks again from the found index plus one.
#pragma once

#include <framework/core/Exceptions.h>

namespace reviewrows {

template <class Rows, class Matches> bool FindRow(const Rows& rows, Matches matches, int* index, int start)
{
    if (start < 0)
        AfxThrowInvalidArgException();
    for (int i = start; i < rows.GetSize(); ++i) {
        if (matches(*rows[i])) {
            if (index != nullptr)
                *index = i;
            return true;
        }
    }
    return false;
}

} // namespace reviewrows
