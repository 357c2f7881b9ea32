/*
 * Registers ProcMethLC for run-time creation, with ProcMeth as its base.
 */
#include <model/data/ProcMethLC.h>

IMPLEMENT_DYNCREATE(ProcMethLC, ProcMeth)
