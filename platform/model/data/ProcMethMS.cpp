/*
 * Registers ProcMethMS for run-time creation, with ProcMeth as its base.
 */
#include <model/data/ProcMethMS.h>

IMPLEMENT_DYNCREATE(ProcMethMS, ProcMeth)
