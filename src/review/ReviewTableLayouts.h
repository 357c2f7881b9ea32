// The default column layouts of the review's tables: what a table shows before its user arranged it.
// Some fields are placed first in a fixed order (a few of them hidden); every other column is then
// shown, hidden or removed by the table's tail rule, and a few tables move some columns to the end.
// A layout only applies to a table that was just given its fields and held no column before; a
// stored arrangement always wins.
#pragma once

#include <vector>

class DefTable;

namespace reviewlayout {

// Field ids from kFirstUserField to kLastUserField are the project's own fields.
constexpr int kFirstUserField = 100;
constexpr int kLastUserField = 24575;
bool IsUserField(int fieldId);

enum class TailRule
{
    ShowUserHideOthers,         // user fields shown, every other column hidden
    HideAll,                    // every column hidden
    ShowUserDropListedHideRest, // user fields shown, the drop list's columns removed, the rest hidden
    ShowUserDropOthers,         // user fields shown, every other column removed
};

enum class PlaceWhen
{
    Always,
    Option12,       // only while the project has option 12 (the USP columns)
    PasswordFields, // only where the project shows the password and threshold fields
};

struct PlacedField
{
    int id;
    bool hidden = false;
    PlaceWhen when = PlaceWhen::Always;
};

struct IdRange
{
    int first;
    int last;
    bool Contains(int id) const { return id >= first && id <= last; }
};

struct DefaultLayout
{
    const char* record;
    std::vector<PlacedField> placed;
    TailRule tail;
    std::vector<IdRange> dropList;
    std::vector<int> toEnd;
};

// What decides the optional placements.
struct LayoutConditions
{
    bool option12 = false;
    bool passwordFields = false;
};

// The layout of the table kept as `record`, or null when the table keeps the order its fields give.
const DefaultLayout* FindDefaultLayout(const char* record);
// Lays out the columns of `table` (bound to its fields already) as `layout` says. A placed field the
// table lacks is skipped and takes no position.
void ApplyDefaultLayout(DefTable& table, const DefaultLayout& layout, const LayoutConditions& conditions);

} // namespace reviewlayout
