// One group of a report method's page: what it shows and where. Positions are in thousandths of an
// inch with the origin at the page's bottom-left corner and y growing upward. Body groups describe one
// object's block; the report repeats the block for every object of an entry, flowing over the pages.
#pragma once

#include <QDataStream>
#include <framework/core/CString.h>

struct RptGrp
{
    enum Type
    {
        kText = 0,        // `text` as it stands
        kMethodName = 1,  // the report method's name
        kPageNumber = 2,  // "Page n of m"
        kPrintDate = 3,   // when the report was generated
        kObjectInfo = 4,  // who and what the object is: sample, vial, injection, channel, method set
        kChromatogram = 5,
        kPeakTable = 6,
        kUserName = 7,    // who generated the report
    };

    int type = kText;
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    CString text;
    int fontPoints = 10;
    bool bold = false;
    bool selected = false; // editor state, never stored
    // The rest of the font: the face (empty: the report's own), the styles and the text colour
    // (0x00BBGGRR).
    CString face{};
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    quint32 color = 0;

    int Top() const { return bottom + height; }
    int Right() const { return left + width; }
    // The groups whose content is the reported object's own (the rest is page furniture).
    bool ShowsObject() const { return type == kObjectInfo || type == kChromatogram || type == kPeakTable; }

    friend bool operator==(const RptGrp& a, const RptGrp& b)
    {
        return a.type == b.type && a.left == b.left && a.bottom == b.bottom && a.width == b.width &&
               a.height == b.height && a.text == b.text && a.fontPoints == b.fontPoints && a.bold == b.bold &&
               a.SameFontStyle(b);
    }
    // Takes the other group's whole font: face, size, weight, styles and colour.
    void CopyFontFrom(const RptGrp& b)
    {
        fontPoints = b.fontPoints;
        bold = b.bold;
        face = b.face;
        italic = b.italic;
        underline = b.underline;
        strikeOut = b.strikeOut;
        color = b.color;
    }
    // Face, styles and colour (not the size or weight) are the same.
    bool SameFontStyle(const RptGrp& b) const
    {
        return face == b.face && italic == b.italic && underline == b.underline && strikeOut == b.strikeOut &&
               color == b.color;
    }
};

QDataStream& operator<<(QDataStream& out, const RptGrp& group);
QDataStream& operator>>(QDataStream& in, RptGrp& group);
