#pragma once

#include <framework/ui/drawing/CGdiObject.h>

class CPen : public CGdiObject
{
public:
    CPen() : CGdiObject(Kind::Pen) {}
    CPen(int style, int width, COLORREF colour);

    BOOL CreatePen(int style, int width, COLORREF colour);
    BOOL CreatePenIndirect(const LOGPEN* logPen);
    // False for a pen that was not created.
    BOOL GetLogPen(LOGPEN* logPen) const;

private:
    LOGPEN m_log;
};
