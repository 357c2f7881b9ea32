#include "CChromView2.h"

IMPLEMENT_DYNCREATE(CChromView2, CChromView)

CChromView2::CChromView2() = default;
CChromView2::~CChromView2() = default;
