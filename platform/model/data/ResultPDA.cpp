#include <model/data/ResultPDA.h>

IMPLEMENT_DYNCREATE(ResultPDA, Result)
