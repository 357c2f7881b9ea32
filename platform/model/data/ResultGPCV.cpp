#include <model/data/ResultGPCV.h>

IMPLEMENT_DYNCREATE(ResultGPCV, ResultGPC)
