#include "CProcMethWnd.h"

IMPLEMENT_DYNCREATE(CProcMethWnd, CMDIChildWnd)

CProcMethWnd::CProcMethWnd() = default;
CProcMethWnd::~CProcMethWnd() = default;

void CProcMethWnd::ArrangeBars() {}
