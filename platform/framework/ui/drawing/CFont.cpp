/*
 * Builds font descriptions and stores them in m_log. Each creation route fills a LOGFONT and ends
 * in CreateFontIndirect, the one place that calls BeginCreate and stores the result. Point sizes
 * are first turned into logical heights using the context's resolution and mapping, so that
 * mapping must be set before the call.
 */
#include <cmath>
#include <cstring>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CFont.h>

bool operator==(const LOGFONT& a, const LOGFONT& b)
{
    // Output and clip precision are not compared, so fonts differing only there are equal. Face
    // names are case-sensitive, and bytes after the terminator do not count.
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

void SetLogFontFaceName(LOGFONT& lf, const char* faceName)
{
    // Clears the whole array first, which supplies the terminator and leaves an empty name for
    // null. faceName must therefore not point into lf.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    if (!faceName)
        return;
    size_t n = std::min(std::strlen(faceName), sizeof lf.lfFaceName - 1);
    // Never keep half of a multi-byte character.
    while (n > 0 && n < std::strlen(faceName) && (static_cast<unsigned char>(faceName[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(lf.lfFaceName, faceName, n);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont || !BeginCreate())
        return false;
    m_log = *logFont;
    // Ends the name even if the caller filled the whole array.
    m_log.lfFaceName[LF_FACESIZE - 1] = 0;
    return true;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const char* faceName)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    SetLogFontFaceName(lf, faceName);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int pointSize, const char* faceName, CDC* dc)
{
    LOGFONT lf;
    // Carries tenths of a point here, not a logical height, until CreatePointFontIndirect converts
    // it.
    lf.lfHeight = pointSize;
    SetLogFontFaceName(lf, faceName);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc)
{
    if (!logFont)
        return false;
    LOGFONT lf = *logFont;
    // Tenths of a point to device pixels, then to the context's logical units as a character height.
    const int dpiY = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // 720 is 72 points per inch times ten: 120 (12 points) at 96 dpi gives 16 pixels.
    POINT pt{0, static_cast<LONG>(std::lround(double(dpiY) * lf.lfHeight / 720.0))};
    POINT origin{0, 0};
    if (dc) {
        dc->DPtoLP(&pt);
        dc->DPtoLP(&origin);
    }
    // Subtracting the mapped origin cancels window and viewport offsets: 16 pixels mapped to 66
    // with the origin at 50 still give 16. The absolute value covers y-up modes, and the minus
    // sign marks a character height rather than a cell height.
    lf.lfHeight = -std::abs(pt.y - origin.y);
    return CreateFontIndirect(&lf);
}

BOOL CFont::GetLogFont(LOGFONT* logFont) const
{
    // On failure the caller's structure stays unchanged.
    if (!IsCreated() || !logFont)
        return false;
    *logFont = m_log;
    return true;
}
