/*
 * Translates between the text of a plate position and a running vial number that counts from 1
 * through the plates in list order. Parse takes off the tower letter and leaves the rest to
 * parsePlace, which finds the number; Format walks the same plates to turn it back into text.
 * Without layouts the number stands for itself, up to the vial limit. The layouts are held by
 * pointer, so they must outlive the position, and changing them changes what a stored number
 * means.
 */
#include "PlatePosition.h"

#include <charconv>
#include <model/data/PlateLayouts.h>

namespace {

bool hasLayouts(const PlateLayouts* layouts)
{
    return layouts != nullptr && !layouts->empty();
}

int plateSize(const PlateLayout& layout)
{
    return layout.plate.rows * layout.plate.columns;
}

// A whole decimal number and nothing else.
bool parseNumber(const CString& text, int& value)
{
    const char* first = text.GetString();
    const char* last = first + text.GetLength();
    if (first == last)
        return false;
    const auto [end, ec] = std::from_chars(first, last, value);
    // Checking `end` refuses trailing text such as "12a". from_chars skips no leading blanks
    // either, so callers trim first.
    return ec == std::errc() && end == last;
}

void setError(PlatePosition::Error* error, PlatePosition::Error value)
{
    if (error != nullptr)
        *error = value;
}

} // namespace

PlatePosition::PlatePosition(const PlateLayouts* layouts, int vialLimit, bool dual)
    : m_layouts(layouts), m_vialLimit(vialLimit), m_dual(dual)
{
}

PlatePosition::Tower PlatePosition::PrefixOf(const CString& text)
{
    // Something must follow the colon: "F:12" and "b:1:3" name a tower, "F:" and "1:5" do not.
    if (text.GetLength() <= 2 || text[1] != ':')
        return kNoTower;
    switch (text[0]) {
    case 'F':
    case 'f':
        return kFront;
    case 'B':
    case 'b':
        return kRear;
    default:
        return kNoTower;
    }
}

CString PlatePosition::WithoutPrefix(const CString& text)
{
    return PrefixOf(text) == kNoTower ? text : text.Mid(2);
}

int PlatePosition::Count() const
{
    if (!hasLayouts(m_layouts))
        return m_vialLimit;
    int count = 0;
    for (const PlateLayout& layout : *m_layouts)
        count += plateSize(layout);
    return count;
}

bool PlatePosition::Parse(const CString& text, Error* error)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty()) {
        setError(error, Error::Empty);
        return false;
    }
    const Tower tower = PrefixOf(trimmed);
    // A dual position must name its tower and a single one must not, so either mismatch is an
    // error.
    if (m_dual != (tower != kNoTower)) {
        setError(error, m_dual ? Error::NoTower : Error::NotANumber);
        return false;
    }
    // The second Trim allows a blank after the tower letter, as in "F: 12".
    if (!parsePlace(WithoutPrefix(trimmed).Trim(), error))
        return false;
    // Set only once the place has parsed, so a failed Parse keeps the old tower and vial together.
    m_tower = tower;
    setError(error, Error::None);
    return true;
}

bool PlatePosition::parsePlace(const CString& place, Error* error)
{
    int number = 0;
    if (!hasLayouts(m_layouts)) {
        if (!parseNumber(place, number)) {
            setError(error, Error::NotANumber);
            return false;
        }
        if (number < 1 || number > m_vialLimit) {
            setError(error, Error::OutOfRange);
            return false;
        }
        m_vial = number;
        return true;
    }
    const int colon = place.Find(':');
    if (colon < 0) {
        setError(error, Error::UnknownPlate);
        return false;
    }
    CString plateName = place.Left(colon);
    plateName.Trim();
    if (!parseNumber(place.Mid(colon + 1).Trim(), number)) {
        setError(error, Error::NotANumber);
        return false;
    }
    // Positions on the plates ahead of the named one. With two plates of 6 by 8 numbered from 1,
    // "2:5" gives 48 + 4 + 1 = 53.
    int before = 0;
    for (const PlateLayout& layout : *m_layouts) {
        if (layout.name.CompareNoCase(plateName) != 0) {
            before += plateSize(layout);
            continue;
        }
        // The text counts from the plate's own first number: on a plate that starts at 101, "103"
        // is index 2.
        const int index = number - layout.plate.firstNumber;
        if (index < 0 || index >= plateSize(layout)) {
            setError(error, Error::OutOfRange);
            return false;
        }
        m_vial = before + index + 1;
        return true;
    }
    setError(error, Error::UnknownPlate);
    return false;
}

PlatePosition& PlatePosition::operator+=(int vials)
{
    // A step past the last position gives 0, which means no position: of 96 vials, 95 + 2 becomes
    // 0. Further steps then leave it alone.
    if (m_vial >= 1)
        m_vial = m_vial + vials > Count() ? 0 : m_vial + vials;
    return *this;
}

PlatePosition& PlatePosition::operator-=(int vials)
{
    // The result may fall to 0 or below; Format refuses such a number and neither operator moves
    // it again.
    if (m_vial >= 1)
        m_vial -= vials;
    return *this;
}

int PlatePosition::Compare(const PlatePosition& other) const
{
    if (m_tower != other.m_tower)
        return m_tower < other.m_tower ? -1 : 1;
    return m_vial < other.m_vial ? -1 : (m_vial > other.m_vial ? 1 : 0);
}

bool PlatePosition::Format(CString& text) const
{
    // Count is taken afresh, so a vial that no longer fits the current layouts is refused and
    // `text` stays untouched.
    if (m_vial < 1 || m_vial > Count())
        return false;
    CString out;
    if (m_tower != kNoTower) {
        // The Tower value is itself the character written, so its enumerators must remain
        // character codes.
        out += static_cast<char>(m_tower);
        out += ':';
    }
    if (!hasLayouts(m_layouts)) {
        out.AppendFormat("%d", m_vial);
        text = out;
        return true;
    }
    // Undoes the sum made in parsePlace: vial 53 is index 52, less 48 for the first plate leaves
    // 4, which prints as "2:5".
    int index = m_vial - 1;
    for (const PlateLayout& layout : *m_layouts) {
        if (index < plateSize(layout)) {
            out.AppendFormat("%s:%d", layout.name.GetString(), layout.plate.firstNumber + index);
            text = out;
            return true;
        }
        index -= plateSize(layout);
    }
    return false;
}
