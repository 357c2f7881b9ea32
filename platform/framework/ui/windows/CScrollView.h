// A view larger than its window: the document's size in logical units of a mapping mode, a scroll
// position, and OnPrepareDC moving the drawing by that position so OnDraw draws as if unscrolled.
#pragma once

#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/ScrollBars.h>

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
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

    int m_nMapMode = 0; // 0 until SetScrollSizes
    CSize m_totalLog;
    CSize m_totalDev, m_pageDev, m_lineDev;
    CPoint m_ptDevScroll;

private:
    bool m_insideUpdate = false;
    // The furthest scroll position for the current window size.
    CPoint MaxDevicePosition() const;
    void ScrollBy(int dx, int dy);
    // Shows the window's bars where the document is larger than the window, with its page and place.
    void UpdateBars();
    int ScrollStep(UINT code, int pos, int page, int line, int thumb, int max) const;
};
