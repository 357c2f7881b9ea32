// What a person looks for in a method comparison and where the looking stands: the find dialog's text,
// options and history, whether every match is marked or the search steps from match to match, and the
// telling when a text is found nowhere. The method comparison window and the result audit viewer's
// method pages search their comparisons through it.
#pragma once

#include <model/data/MethodDiffSearch.h>
#include <vector>

class CWnd;
class MethodDiffs;
struct MethodDiffRow;

class MethodDiffFinder
{
public:
    // The cell (0-3) a comparison column shows, -1 for another column.
    static int CellOf(int fieldId);

    // Opens the find dialog over `parent`, offering the text of the cell the person chose last (`row`
    // null for none). On OK the search starts over from that cell, or from the top, and marks every match
    // or goes to the next one; false when the person cancelled.
    bool AskAndSearch(CWnd* parent, MethodDiffs& diffs, const MethodDiffRow* row, int rowIndex, int cell);
    // The next match; without one the person is told the text was not found (nothing is said for an
    // empty text). True when a cell is marked.
    bool FindNext(MethodDiffs& diffs);
    void ClearFound(MethodDiffs& diffs);
    // Neither marking every match nor stepping: the comparison shows no found cell.
    void LeaveModes();
    // Whether the cell of `fieldId` in `row` shows as found.
    bool IsFound(const MethodDiffRow& row, int fieldId) const;

    MethodDiffSearch search;
    std::vector<CString> history;
    bool findNextMode = false;

private:
    bool searchAndSay(MethodDiffs& diffs);
};
