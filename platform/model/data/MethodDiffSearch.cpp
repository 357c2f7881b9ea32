#include <model/data/MethodDiffSearch.h>
#include <model/data/MethodDiffs.h>

bool MethodDiffSearch::tests(int cell) const
{
    if (options.allColumns)
        return true;
    switch (cell) {
    case 0:
        return options.column1;
    case 1:
        return options.column2;
    default:
        return options.column3;
    }
}

bool MethodDiffSearch::Matches(const CString& cell) const
{
    // The common search (whole cell, case as typed) is a plain comparison: a find-next steps through
    // thousands of cells, and decoding each one would cost most of its time.
    if (options.wholeCell && options.matchCase)
        return cell == text;
    const Qt::CaseSensitivity sensitivity = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString cellText = cell.toQString();
    const QString searched = text.toQString();
    if (options.wholeCell)
        return cellText.compare(searched, sensitivity) == 0;
    return cellText.contains(searched, sensitivity);
}

bool MethodDiffSearch::Search(MethodDiffs& diffs)
{
    diffs.ClearFounds();
    if (text.IsEmpty())
        return false;
    std::vector<MethodDiffRow>& rows = diffs.Rows();
    const int rowCount = int(rows.size());
    bool stopped = false;
    while (!stopped && position.row < rowCount) {
        MethodDiffRow& row = rows[size_t(position.row)];
        const int firstCell = markAll ? 0 : position.cell;
        for (int cell = firstCell; cell < MethodDiffRow::kCells && !stopped; ++cell) {
            const bool found = tests(cell) && Matches(row.Cell(cell));
            row.found[size_t(cell)] = found;
            position.cell = cell + 1;
            stopped = found && !markAll;
        }
        if (position.cell >= MethodDiffRow::kCells) {
            ++position.row;
            position.cell = 0;
        }
    }
    if (position.row >= rowCount && position.cell == 0) {
        position.row = 0;
        // Only a pass that found nothing goes round: a match in the very last cell stays the one shown.
        if (!stopped && !diffs.IsFound() && wrapGuard != kNoWrap) {
            const Position guard = wrapGuard;
            wrapGuard = kNoWrap;
            Search(diffs);
            wrapGuard = guard;
        }
    }
    return diffs.IsFound();
}
