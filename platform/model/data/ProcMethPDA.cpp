#include <model/data/ProcMethPDA.h>

IMPLEMENT_DYNCREATE(ProcMethPDA, ProcMeth)
