/*
 * Draws a text box over the rectangle of its base class and stores or loads it. Sizes are kept in
 * page units and converted at each drawing. Loading reads a record in the order in which it was
 * stored and checks it before the font is filled in.
 */
#include "TextObj.h"

#include "MDC.h"
#include <cmath>
#include <cstring>
#include <framework/core/CArchive.h>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CFont.h>

IMPLEMENT_SERIAL(TextObj, RectObj, 1)

namespace {
// The longest text a box keeps: a note, not a document.
constexpr int kMaxText = 4000;
} // namespace

TextObj::TextObj()
{
    m_nType = AT_TEXT;
}

TextObj::TextObj(const FRect& rect, const LOGPEN& pen, const LOGBRUSH& brush, const LOGFONT& font,
                 COLORREF textColour, unsigned alignment)
    : RectObj(AT_TEXT, rect, pen, brush, RGB(255, 255, 255)), m_logFont(font), m_cTextColor(textColour),
      m_eTextAlign(alignment)
{
}

void TextObj::Draw(MDC& mdc) const
{
    RectObj::Draw(mdc);
    if (m_strText.IsEmpty())
        return;
    CDC* dc = mdc.GetDC();
    LOGFONT logical = m_logFont;
    // Page units to the context's logical units.
    const double scale = std::abs(mdc.YToLogicalF(0.0) - mdc.YToLogicalF(1.0));
    // Scaling by a positive factor keeps the sign of the height, which tells GDI cell height from
    // character height. At 0.1 logical units per page unit, a height of -240 becomes -24 and the
    // inset of 20 becomes 2.
    logical.lfHeight = LONG(std::lround(m_logFont.lfHeight * scale));
    CFont font;
    font.CreateFontIndirect(&logical);
    CFont* oldFont = dc->SelectObject(&font);
    const COLORREF oldColour = dc->SetTextColor(m_cTextColor);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect rect = LogicalRect(mdc);
    const int inset = int(std::lround(20 * scale));
    rect.DeflateRect(inset, inset);
    // DT_NOPREFIX draws an ampersand as itself instead of underlining the next letter.
    dc->DrawText(m_strText, &rect, m_eTextAlign | DT_NOPREFIX | (m_bWordWrap ? DT_WORDBREAK : 0u));
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    // The old font goes back before the local CFont is destroyed, which must not happen while it
    // is selected.
    dc->SelectObject(oldFont);
}

// Throws std::bad_cast for an object of another kind, before anything is changed.
void TextObj::Assign(const AnnotateObj& other)
{
    *this = dynamic_cast<const TextObj&>(other);
}

std::unique_ptr<AnnotateObj> TextObj::Clone() const
{
    return std::make_unique<TextObj>(*this);
}

void TextObj::Serialize(CArchive& ar)
{
    RectObj::Serialize(ar);
    if (ar.IsStoring()) {
        // Order and integer widths form the record layout and must match the reading below. Of the
        // font, only height, weight, italic and face are stored.
        ar << m_strText << int32_t(m_logFont.lfHeight) << int32_t(m_logFont.lfWeight) << uint8_t(m_logFont.lfItalic)
           << CString(m_logFont.lfFaceName) << uint32_t(m_cTextColor) << uint32_t(m_eTextAlign)
           << int32_t(m_bWordWrap);
        return;
    }
    int32_t height = 0, weight = 0, wrap = 0;
    uint8_t italic = 0;
    uint32_t colour = 0, alignment = 0;
    CString face;
    ar >> m_strText >> height >> weight >> italic >> face >> colour >> alignment >> wrap;
    // The copy of the face name below relies on this length check, which also leaves room for the
    // closing zero.
    Require(m_nType == AT_TEXT && m_strText.GetLength() <= kMaxText && height >= -2000 && height <= 2000 &&
            weight >= 0 && weight <= 1000 && face.GetLength() < LF_FACESIZE &&
            (alignment == DT_LEFT || alignment == DT_CENTER || alignment == DT_RIGHT));
    m_logFont.lfHeight = height;
    m_logFont.lfWeight = weight;
    m_logFont.lfItalic = italic != 0;
    std::memset(m_logFont.lfFaceName, 0, sizeof m_logFont.lfFaceName);
    std::memcpy(m_logFont.lfFaceName, face.GetString(), size_t(face.GetLength()));
    m_cTextColor = colour;
    m_eTextAlign = alignment;
    m_bWordWrap = wrap != 0;
}
