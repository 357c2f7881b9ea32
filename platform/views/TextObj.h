// A text box on a page: the rectangle's fill and outline with the text written inside it in its font,
// colour and alignment. Font heights are in page units, so the text keeps its size on paper at any zoom.
#pragma once

#include <framework/core/CString.h>
#include <views/RectObj.h>

class TextObj : public RectObj
{
    DECLARE_SERIAL(TextObj)
public:
    TextObj();
    TextObj(const FRect& rect, const LOGPEN& pen, const LOGBRUSH& brush, const LOGFONT& font, COLORREF textColour,
            unsigned alignment);

    void Draw(MDC& mdc) const override;
    std::unique_ptr<AnnotateObj> Clone() const override;
    void Assign(const AnnotateObj& other) override;
    void Serialize(CArchive& ar) override;

    CString m_strText;
    LOGFONT m_logFont;
    COLORREF m_cTextColor = RGB(0, 0, 0);
    // DT_LEFT, DT_CENTER or DT_RIGHT.
    unsigned m_eTextAlign = DT_LEFT;
    // Long lines break at word boundaries inside the box.
    int m_bWordWrap = 1;
};
