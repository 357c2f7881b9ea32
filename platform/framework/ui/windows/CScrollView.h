// A view larger than its window: the document's size in logical units of a mapping mode, a scroll
// position, and OnPrepareDC moving the drawing by that position so OnDraw draws as if unscrolled.
#pragma once

#include <framework/ui/windows/CView.h>

// Scroll codes of WM_HSCROLL and WM_VSCROLL (LOWORD of wParam; HIWORD carries the thumb position)
inline constexpr UINT SB_LINEUP = 0;
inline constexpr UINT SB_LINEDOWN = 1;
inline constexpr UINT SB_PAGEUP = 2;
inline constexpr UINT SB_PAGEDOWN = 3;
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_THUMBTRACK = 5;
inline constexpr UINT SB_TOP = 6;
inline constexpr UINT SB_BOTTOM = 7;
inline constexpr UINT SB_ENDSCROLL = 8;

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView();
    ~CScrollView() override;

    static const SIZE sizeDefault; // a tenth (line) or the whole window (page)

    // nMapMode is MM_TEXT or a fixed mode (MM_LOMETRIC, …); sizes are in its logical units.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    CSize GetTotalSize() const { return m_totalLog; }
    int GetMapMode() const { return m_nMapMode; }

    // The top-left corner shown, in logical units (negative y in the modes whose y grows upwards).
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const { return m_ptDevScroll; }
    // Scrolls so pt (logical) is the top-left corner, kept within the document.
    void ScrollToPosition(POINT pt);
    void ScrollToDevicePosition(POINT ptDev);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nMapMode = 0; // 0 until SetScrollSizes
    CSize m_totalLog;
    CSize m_totalDev, m_pageDev, m_lineDev;
    CPoint m_ptDevScroll;

private:
    // The furthest scroll position for the current window size.
    CPoint MaxDevicePosition() const;
    void ScrollBy(int dx, int dy);
    int ScrollStep(UINT code, int pos, int page, int line, int thumb, int max) const;
};
