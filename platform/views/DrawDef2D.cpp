/*
 * Holds the look of a two-dimensional plot: a pool of curve pens, the fixed pens, the fonts,
 * colours, limits and switches. Curves borrow pool pens through GetPen and give them back through
 * ReturnPen, and the use counts behind this belong to the object, not to its look, so copying
 * parameters, comparing and storing leave them out. StorePrefs and FetchPrefs pass the rest
 * through Serialize, which relies on the helpers below for pens, fonts and field lists, each of
 * them both writing and reading.
 */
#include "DrawDef2D.h"

#include <base/data/Pref.h>
#include <cstring>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <framework/ui/drawing/CFont.h>

namespace
{
// Colours far enough apart that sixteen overlaid curves stay distinguishable on white.
constexpr COLORREF kPoolColours[DrawDef2D::kPoolSize] = {
    RGB(0, 0, 192),   RGB(192, 0, 0),   RGB(0, 128, 0),   RGB(160, 0, 160), RGB(0, 128, 128), RGB(128, 96, 0),
    RGB(64, 64, 64),  RGB(255, 96, 0),  RGB(96, 96, 255), RGB(255, 64, 128), RGB(0, 192, 96),  RGB(128, 0, 64),
    RGB(96, 160, 0),  RGB(0, 96, 192),  RGB(192, 128, 0), RGB(128, 128, 128)};

LOGFONT defaultFont(int height, int weight)
{
    LOGFONT f;
    f.lfHeight = height;
    f.lfWeight = weight;
    SetLogFontFaceName(f, "Sans Serif");
    return f;
}

// Compares just what serializeFont stores. The names are compared as strings, since bytes after
// the terminator do not count.
bool sameFont(const LOGFONT& a, const LOGFONT& b)
{
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           std::strcmp(a.lfFaceName, b.lfFaceName) == 0;
}

// On loading, a width outside 0 to 100 or a style outside PS_SOLID to PS_INSIDEFRAME refuses the
// record before `pen` is touched.
void serializePen(CArchive& ar, PlotPen& pen)
{
    if (ar.IsStoring()) {
        ar << static_cast<uint32_t>(pen.colour) << static_cast<int32_t>(pen.width) << static_cast<int32_t>(pen.style);
    } else {
        uint32_t colour = 0;
        int32_t width = 0, style = 0;
        ar >> colour >> width >> style;
        if (width < 0 || width > 100 || style < PS_SOLID || style > PS_INSIDEFRAME) {
            AfxThrowArchiveException(CArchiveException::badSchema);
        }
        pen = {colour, width, style};
    }
}

void serializeFont(CArchive& ar, LOGFONT& font)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(font.lfHeight) << static_cast<int32_t>(font.lfWeight)
           << static_cast<uint8_t>(font.lfItalic) << CString(font.lfFaceName);
    } else {
        int32_t height = 0, weight = 0;
        uint8_t italic = 0;
        CString face;
        ar >> height >> weight >> italic >> face;
        // Starting from defaultFont gives the members that are not stored the same values as in a
        // new definition; the face read then replaces the default one.
        font = defaultFont(height, weight);
        font.lfItalic = italic;
        SetLogFontFaceName(font, face);
    }
}

// Field lists keep what the legend builder chooses: the field, its label and its decimals.
void serializeFields(CArchive& ar, FieldDefs& fields)
{
    if (ar.IsStoring()) {
        ar.WriteCount(fields.size());
        for (const FieldDef& f : fields) {
            ar << static_cast<int32_t>(f.id) << static_cast<int32_t>(f.type) << static_cast<int32_t>(f.decimals)
               << static_cast<int32_t>(f.flags) << f.title << f.hidden;
        }
        return;
    }
    const size_t count = ar.ReadCount();
    // A count this large is taken for a damaged record before any field is read.
    if (count > 10000) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    // Members of FieldDef that are not read below keep their defaults. The finished list replaces
    // `fields` only after the last entry was read.
    FieldDefs read;
    for (size_t i = 0; i < count; ++i) {
        FieldDef f;
        int32_t id = 0, type = 0, decimals = 0, flags = 0;
        ar >> id >> type >> decimals >> flags >> f.title >> f.hidden;
        f.id = id;
        f.type = type;
        f.decimals = decimals;
        f.flags = flags;
        read.push_back(f);
    }
    fields = std::move(read);
}

// Order matters, and lists of different lengths are unequal. The members compared are the six that
// serializeFields stores, so the two must change together.
bool sameFields(const FieldDefs& a, const FieldDefs& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FieldDef& x, const FieldDef& y) {
        return x.id == y.id && x.type == y.type && x.decimals == y.decimals && x.flags == y.flags &&
               x.title == y.title && x.hidden == y.hidden;
    });
}
} // namespace

DrawDef2D::DrawDef2D()
{
    for (int i = 0; i < kPoolSize; ++i) {
        m_pool[i] = {kPoolColours[i], 1, PS_SOLID};
    }
    // A fixed pen sits at its number less PenAxis, which is how Pen and SetPen find it; the fonts
    // are placed the same way, counted from FontTitle.
    m_fixed[PenAxis - PenAxis] = {RGB(0, 0, 0), 1, PS_SOLID};
    m_fixed[PenBaseline - PenAxis] = {RGB(0, 0, 0), 1, PS_SOLID};
    m_fixed[PenDropLine - PenAxis] = {RGB(96, 96, 96), 1, PS_SOLID};
    m_fixed[PenHighlight - PenAxis] = {RGB(255, 0, 0), 2, PS_SOLID};
    m_fonts = {defaultFont(-14, FW_BOLD), defaultFont(-11, FW_NORMAL), defaultFont(-11, FW_NORMAL)};
}

DrawDef2D::~DrawDef2D() = default;

std::unique_ptr<DrawDef2D> DrawDef2D::Clone() const
{
    return std::make_unique<DrawDef2D>(*this);
}

// Assigns the whole definition, then puts back what belongs to this plot: axis limits, range
// flags, field lists and pen use. A member added to the class is therefore copied too, unless it
// is saved and restored here.
void DrawDef2D::CopyParams(const DrawDef2D& other)
{
    const double limits[4] = {xMin, xMax, yMin, yMax};
    const int flags = rangeFlags;
    FieldDefs info = infoFields, legendList = legendFields;
    // With the other definition's counts, the pens this one has handed out would no longer match
    // what ReturnPen counts down.
    const auto use = m_poolUse;
    *this = other;
    xMin = limits[0];
    xMax = limits[1];
    yMin = limits[2];
    yMax = limits[3];
    rangeFlags = flags;
    infoFields = std::move(info);
    legendFields = std::move(legendList);
    m_poolUse = use;
}

// A setting added to the class must be added here as well, or two definitions that differ only in
// it compare equal.
bool DrawDef2D::operator==(const DrawDef2D& o) const
{
    return background == o.background && markerColour == o.markerColour && eventPen == o.eventPen &&
           eventText == o.eventText && componentPen == o.componentPen && componentText == o.componentText &&
           highlight == o.highlight && xMin == o.xMin && xMax == o.xMax && yMin == o.yMin && yMax == o.yMax &&
           rangeFlags == o.rangeFlags && scaleSwitches == o.scaleSwitches && displayMode == o.displayMode &&
           secondDisplayValue == o.secondDisplayValue && legend == o.legend && curveLabels == o.curveLabels &&
           sameFields(infoFields, o.infoFields) && sameFields(legendFields, o.legendFields) &&
           printSwitches == o.printSwitches && suppressPopup == o.suppressPopup && creation == o.creation &&
           msDecimals == o.msDecimals && m_pool == o.m_pool && m_fixed == o.m_fixed &&
           std::equal(m_fonts.begin(), m_fonts.end(), o.m_fonts.begin(), sameFont);
}

// Picks the least used pen, the lowest index among equals. A new definition hands out 0 to 15 in
// turn and then starts again at 0; if 0, 1 and 2 are out and 1 comes back, the next call gives 1.
int DrawDef2D::GetPen()
{
    int best = 0;
    for (int i = 1; i < kPoolSize; ++i) {
        if (m_poolUse[i] < m_poolUse[best]) {
            best = i;
        }
    }
    ++m_poolUse[best];
    return best;
}

// Expects the bare index that GetPen returned. An index outside the pool or a pen not in use is
// ignored, so a count never drops below 0.
void DrawDef2D::ReturnPen(int index)
{
    if (index >= 0 && index < kPoolSize && m_poolUse[index] > 0) {
        --m_poolUse[index];
    }
}

// Fixed pens are tried first. Any other number means a pool pen, either as a bare index or with
// 100 added: 3 and 103 both give entry 3, and 120 is clamped to the last, 15. The reference points
// into this definition, so a later SetPen shows through it.
const PlotPen& DrawDef2D::Pen(int penNumber) const
{
    if (penNumber >= PenAxis && penNumber <= PenHighlight) {
        return m_fixed[penNumber - PenAxis];
    }
    const int index = penNumber >= 100 ? penNumber - 100 : penNumber;
    return m_pool[static_cast<size_t>(std::clamp(index, 0, kPoolSize - 1))];
}

// Stricter than Pen: besides the fixed pens only 100 to 115 are accepted, and other numbers change
// nothing instead of being clamped.
void DrawDef2D::SetPen(int penNumber, const PlotPen& pen)
{
    if (penNumber >= PenAxis && penNumber <= PenHighlight) {
        m_fixed[penNumber - PenAxis] = pen;
    } else if (penNumber >= 100 && penNumber < 100 + kPoolSize) {
        m_pool[penNumber - 100] = pen;
    }
}

// A number outside FontTitle to FontLegend gives the nearer of these two, whereas SetLogFont
// ignores it.
const LOGFONT& DrawDef2D::GetLogFont(int font) const
{
    return m_fonts[static_cast<size_t>(std::clamp(font, int(FontTitle), int(FontLegend)) - FontTitle)];
}

void DrawDef2D::SetLogFont(int font, const LOGFONT& logFont)
{
    if (font >= FontTitle && font <= FontLegend) {
        m_fonts[font - FontTitle] = logFont;
    }
}

bool DrawDef2D::CreateFont(int font, CFont& out) const
{
    // Releases the font `out` may still hold, so one CFont can serve for several fonts in turn.
    out.DeleteObject();
    return out.CreateFontIndirect(&GetLogFont(font)) != 0;
}

// The record carries no names for its values, so the storing and loading halves must list them in
// the same order and with the same types. A change to either needs a new kVersion, since a record
// of a different version is refused outright.
void DrawDef2D::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(kVersion);
        for (PlotPen& p : m_pool) {
            serializePen(ar, p);
        }
        for (PlotPen& p : m_fixed) {
            serializePen(ar, p);
        }
        for (LOGFONT& f : m_fonts) {
            serializeFont(ar, f);
        }
        for (const COLORREF c : {background, markerColour, eventPen, eventText, componentPen, componentText, highlight}) {
            ar << static_cast<uint32_t>(c);
        }
        ar << xMin << xMax << yMin << yMax << static_cast<int32_t>(rangeFlags);
        for (const int s : scaleSwitches) {
            ar << static_cast<int32_t>(s);
        }
        ar << static_cast<int32_t>(displayMode) << static_cast<int32_t>(secondDisplayValue) << legend << curveLabels;
        serializeFields(ar, infoFields);
        serializeFields(ar, legendFields);
        ar << static_cast<int32_t>(printSwitches[0]) << static_cast<int32_t>(printSwitches[1]) << suppressPopup
           << static_cast<int32_t>(creation[0]) << static_cast<int32_t>(creation[1]) << static_cast<int32_t>(msDecimals);
        return;
    }
    int32_t version = 0;
    ar >> version;
    if (version != kVersion) {
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
    // Everything is read into a copy first so that a record failing half-way changes nothing.
    DrawDef2D r(*this);
    for (PlotPen& p : r.m_pool) {
        serializePen(ar, p);
    }
    for (PlotPen& p : r.m_fixed) {
        serializePen(ar, p);
    }
    for (LOGFONT& f : r.m_fonts) {
        serializeFont(ar, f);
    }
    for (COLORREF* c : {&r.background, &r.markerColour, &r.eventPen, &r.eventText, &r.componentPen, &r.componentText,
                        &r.highlight}) {
        uint32_t v = 0;
        ar >> v;
        *c = v;
    }
    // Numbers pass through int32_t, the type they were written with, before they reach their
    // members; the slots are used again for each group.
    int32_t v[6] = {};
    ar >> r.xMin >> r.xMax >> r.yMin >> r.yMax >> v[0];
    r.rangeFlags = v[0];
    for (int& s : r.scaleSwitches) {
        ar >> v[0];
        s = v[0];
    }
    ar >> v[0] >> v[1] >> r.legend >> r.curveLabels;
    // An unknown display mode refuses the record, and as only the copy has changed so far, this
    // definition keeps its look.
    if (v[0] < DisplayOverlay || v[0] > DisplayNormalized) {
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
    r.displayMode = v[0];
    r.secondDisplayValue = v[1];
    serializeFields(ar, r.infoFields);
    serializeFields(ar, r.legendFields);
    ar >> v[0] >> v[1] >> r.suppressPopup >> v[2] >> v[3] >> v[4];
    r.printSwitches = {v[0], v[1]};
    r.creation = {v[2], v[3]};
    r.msDecimals = v[4];
    // Pens handed out before the load are still to be returned, so the counts stay this object's
    // own.
    r.m_poolUse = m_poolUse;
    *this = std::move(r);
}

// Passes on the store's own result, where 0 means stored, unlike DefTable::StorePrefs, which turns
// it into a bool. It cannot be const because Serialize also loads.
int DrawDef2D::StorePrefs(const CString& owner, const CString& name)
{
    std::unique_ptr<CArchive> ar = Pref::CreateArchive();
    Serialize(*ar);
    return Pref::StorePref(owner, name, *ar);
}

// Needs no temporary definition for the settings read in this class, since Serialize assigns them
// only after the last value was read.
bool DrawDef2D::FetchPrefs(const CString& owner, const CString& name)
{
    return Pref::Load(owner, name, [this](CArchive& ar) { Serialize(ar); }) == 0;
}
