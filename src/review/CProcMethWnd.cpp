#include "CProcMethWnd.h"

IMPLEMENT_DYNCREATE(CProcMethWnd, AcquisitionBarFrame)

CProcMethWnd::CProcMethWnd() = default;
CProcMethWnd::~CProcMethWnd() = default;

void CProcMethWnd::ArrangeBars() {}
