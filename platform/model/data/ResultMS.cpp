#include <model/data/ResultMS.h>

IMPLEMENT_DYNCREATE(ResultMS, Result)
