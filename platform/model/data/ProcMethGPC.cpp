#include <model/data/ProcMethGPC.h>

IMPLEMENT_DYNCREATE(ProcMethGPC, ProcMeth)
