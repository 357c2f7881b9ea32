#include <model/data/Chrom2DDerived.h>

IMPLEMENT_DYNCREATE(Chrom2DDerived, Chrom2D)
