#include "CProcMethWnd.h"

IMPLEMENT_DYNCREATE(CProcMethWnd, ReviewSideFrame)

CProcMethWnd::CProcMethWnd() : ReviewSideFrame(false) {}
CProcMethWnd::~CProcMethWnd() = default;
