/*
 * Maps a processing type to a result type; types 6, 7 and 10 also depend on the entry's other
 * fields.
 */
#include "ReviewResultType.h"

int ResultTypeForMethod(const ResultTypeCase& c)
{
    switch (c.methodType) {
    case 2:
        return 8;
    case 4:
    case 5:
        return 5;
    case 6:
        return c.viscometry ? 6 : 2;
    case 7:
        return c.derivedFrom3D == 3 && c.autoTest ? 3 : 1;
    case 10:
        return c.derivedFrom3D == 4 ? 4 : 1;
    default:
        return 1;
    }
}
