/*
 * Builds a table's column ids by recursion: `after` puts the whole list of another view type
 * before the table's own ids, so type 2 gives the two ids of 12, the three added by 11, then
 * 30000.
 */
#include "IdColumns.h"

namespace IdColumns {

namespace {

std::vector<int> after(int viewType, std::initializer_list<int> own)
{
    std::vector<int> ids = For(viewType);
    ids.insert(ids.end(), own);
    return ids;
}

} // namespace

// Each chain must end at a type with a plain list, since a circle would recurse without end; an
// unknown type gives an empty list.
std::vector<int> For(int viewType)
{
    switch (viewType) {
    case 12:
        return {30355, 30362};
    case 11:
        return after(12, {29979, 29981, 28765});
    case 2:
        return after(11, {30000});
    case 13:
        return after(12, {32133});
    case 5:
        return after(2, {32133, 29979, 30608, 30598, 30603, 30593});
    case 20:
        return after(2, {29979, 30608, 30598, 30603, 30593});
    case 34:
        return after(2, {30608, 30598, 30603, 30593, 24912, 24914});
    case 21:
        return {28796};
    case 3:
        return {30060, 30050};
    case 7:
        return {31493, 31449, 31448};
    case 75:
        return {25556, 25557};
    case 38:
        return {30060, 26646, 26650};
    case 37:
        return after(38, {25993});
    default:
        return {};
    }
}

} // namespace IdColumns
