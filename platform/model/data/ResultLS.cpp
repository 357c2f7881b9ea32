#include <model/data/ResultLS.h>

IMPLEMENT_DYNCREATE(ResultLS, ResultSub)
