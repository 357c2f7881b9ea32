// Device contexts of a window: CPaintDC inside WM_PAINT (draws the window's content), CClientDC and
// CWindowDC outside it (draw into the window's overlay, shown when they are released).
#pragma once

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/windows/CWnd.h>

struct PAINTSTRUCT
{
    BOOL fErase = TRUE;
    RECT rcPaint{0, 0, 0, 0};
};

class CPaintDC : public CDC
{
public:
    // Outside WM_PAINT the context cannot draw (IsValid is false).
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;
    HWND m_hWnd;
};

class CClientDC : public COverlayDC
{
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

    HWND m_hWnd;
};

using CWindowDC = CClientDC;
