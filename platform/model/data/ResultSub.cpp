/*
 * Registers the class for dynamic creation; its behaviour is in the header.
 */
#include <model/data/ResultSub.h>

IMPLEMENT_DYNCREATE(ResultSub, Result)
