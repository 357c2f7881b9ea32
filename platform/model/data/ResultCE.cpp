/*
 * Provides the run-time creation support that ResultCE declares, with Result as its base.
 */
#include <model/data/ResultCE.h>

IMPLEMENT_DYNCREATE(ResultCE, Result)
