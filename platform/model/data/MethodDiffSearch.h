// A text search over the cells of a method comparison: mark every cell holding the text, or step from
// match to match. A step that runs off the end goes round to the top once, so "find next" at the last
// match finds the first again, and a text found nowhere is reported after a single pass.
#pragma once

#include <climits>
#include <framework/core/CString.h>

class MethodDiffs;

struct MethodDiffSearchOptions
{
    bool matchCase = true;
    bool allColumns = true;
    // Column 1 tests the first cell, column 2 the second, column 3 the third and the fourth.
    bool column1 = false;
    bool column2 = false;
    bool column3 = false;
    bool wholeCell = true;
};

class MethodDiffSearch
{
public:
    struct Position
    {
        int row;
        int cell;
        bool operator==(const Position&) const = default;
    };
    static constexpr Position kPastEnd{INT_MAX, INT_MAX};
    static constexpr Position kNoWrap{-1, -1};

    MethodDiffSearchOptions options;
    CString text;
    bool markAll = false; // otherwise find-next: stop at the first match
    // Where the next step starts, and whether it may go round once: both are set to the top by a search
    // started from the find dialog. Before that the search stands past the end and finds nothing.
    Position position = kPastEnd;
    Position wrapGuard = kNoWrap;

    // Starts over from the top of the rows, as a search from the find dialog does.
    void Restart() { position = wrapGuard = Position{0, 0}; }
    // Sets the rows' found marks: every match (mark-all), or the next one. True when a cell is marked.
    bool Search(MethodDiffs& diffs);
    bool Matches(const CString& cell) const;

private:
    bool tests(int cell) const;
};
