/*
 * Maps a view type to its identifying fields through one switch. The braces fill key, name,
 * integer, qualifier and secondKey in that order and leave the rest 0, so type 5 has the integer
 * 30555 but no name; an unlisted type gets zeros throughout.
 */
#include "TableIdentity.h"

TableIdentity TableIdentity::For(int viewType)
{
    switch (viewType) {
    case 2:
        return {30000};
    case 3:
        return {30060, 30052, 30053};
    case 5:
        return {30566, 0, 30555};
    case 7:
        return {31493};
    case 11:
        return {29979};
    case 12:
        return {30355, 30352, 0, 30354};
    case 13:
        return {32133, 32132};
    case 19:
        return {0, 30312, 30313, 0, 30314};
    case 20:
        return {30566, 0, 30764};
    case 21:
        return {28796, 28782, 28795};
    case 34:
        return {24906};
    case 37:
        return {25993, 0, 25996, 26001};
    case 38:
        return {26646, 26647, 0, 26648};
    case 75:
        return {25556, 25558};
    default:
        return {};
    }
}
