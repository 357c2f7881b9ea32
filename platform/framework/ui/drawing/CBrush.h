/*
 * Holds a brush as a plain LOGBRUSH description that device contexts copy when the brush is
 * selected, with no native handle of its own.
 */
#pragma once

#include <framework/ui/drawing/CGdiObject.h>

class CBrush : public CGdiObject
{
public:
    CBrush() : CGdiObject(Kind::Brush) {}
    explicit CBrush(COLORREF colour);
    CBrush(int hatch, COLORREF colour);

    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreateHatchBrush(int hatch, COLORREF colour);
    BOOL CreateBrushIndirect(const LOGBRUSH* logBrush);
    BOOL CreateSysColorBrush(int index);
    BOOL GetLogBrush(LOGBRUSH* logBrush) const;

private:
    LOGBRUSH m_log;
};
