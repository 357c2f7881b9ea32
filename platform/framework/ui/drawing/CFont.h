#pragma once

#include <framework/ui/drawing/CGdiObject.h>

class CDC;

class CFont : public CGdiObject
{
public:
    CFont() : CGdiObject(Kind::Font) {}

    BOOL CreateFontIndirect(const LOGFONT* logFont);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, const char* faceName);
    // pointSize is in tenths of a point; the height becomes a character height in the logical units of
    // dc (a 96-dpi screen with MM_TEXT when dc is null).
    BOOL CreatePointFont(int pointSize, const char* faceName, CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc = nullptr);
    BOOL GetLogFont(LOGFONT* logFont) const;

private:
    LOGFONT m_log;
};

// Copies a face name into a LOGFONT, cut at a character boundary to fit the field.
void SetLogFontFaceName(LOGFONT& logFont, const char* faceName);
