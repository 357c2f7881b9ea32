// A place in the autosampler that a sample-set line injects from, as the sample table and the single
// injection show it: a vial number ("7") when no plates are placed, else a plate's place and a position on
// it ("1:12"). On a system with two injection towers the text starts with the tower, "F:" (front) or
// "B:" (rear). Positions count through the plates in the order of their places, so stepping past the last
// position of one plate reaches the first of the next.
#pragma once

#include <framework/core/CString.h>

class PlateLayouts;

class PlatePosition
{
public:
    enum Tower : char
    {
        kNoTower = 0,
        kFront = 'F',
        kRear = 'B',
    };
    enum class Error
    {
        None,
        Empty,
        NoTower,      // a two-tower position without "F:" or "B:"
        UnknownPlate, // no plate in that place
        NotANumber,
        OutOfRange, // below the first or past the last position
    };

    // `layouts` may be null or empty: then positions are vial numbers 1 to `vialLimit`. The layouts
    // must outlive the position.
    PlatePosition(const PlateLayouts* layouts, int vialLimit, bool dual);

    // Takes the text (case and surrounding blanks do not matter); false, with `error` set, when it does
    // not name a position. A refused text leaves the position as it was.
    bool Parse(const CString& text, Error* error = nullptr);
    // Steps forward or back; a step past either end leaves vial() below 1.
    PlatePosition& operator+=(int vials);
    PlatePosition& operator-=(int vials);
    // Negative, 0 or positive by the order of the positions: tower first, then place.
    int Compare(const PlatePosition& other) const;
    // The text Parse reads back; false for a position past either end.
    bool Format(CString& text) const;

    // 1 for the first position of the autosampler; below 1 when a step went past either end.
    int vial() const { return m_vial; }
    Tower tower() const { return m_tower; }
    // Positions the autosampler offers in all.
    int Count() const;

    // The tower of a prefixed text ("F:7", "b:3"): only texts longer than the prefix count.
    static Tower PrefixOf(const CString& text);
    // The text without a leading "F:" or "B:".
    static CString WithoutPrefix(const CString& text);

private:
    bool parsePlace(const CString& place, Error* error);

    const PlateLayouts* m_layouts;
    int m_vialLimit;
    bool m_dual;
    Tower m_tower = kNoTower;
    int m_vial = 0;
};
