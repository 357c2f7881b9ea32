/*
 * Runs the text search in a method comparison and tells the person when nothing matches.
 * AskAndSearch moves the find dialog's choices into `search`, FindNext steps on with what is
 * already there, and both end in searchAndSay. search.markAll and findNextMode hold the mode: the
 * methods here set at most one of them, and IsFound shows a hit only while one is set.
 */
#include "MethodDiffFinder.h"

#include <algorithm>
#include <dialogs/MethodCompareFindDialog.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/MethodDiffs.h>
#include <resources/audit_ids.h>

int MethodDiffFinder::CellOf(int fieldId)
{
    switch (fieldId) {
    case MethodDiffs::kFirstField:
        return 0;
    case MethodDiffs::kItemField:
        return 1;
    case MethodDiffs::kNameField:
        return 2;
    case MethodDiffs::kSecondField:
        return 3;
    default:
        return -1;
    }
}

bool MethodDiffFinder::AskAndSearch(CWnd* parent, MethodDiffs& diffs, const MethodDiffRow* row, int rowIndex,
                                    int cell)
{
    if (row != nullptr && cell >= 0) {
        // Only trailing spaces go, so a padded cell is offered without its padding.
        QString text = row->Cell(cell).toQString();
        while (text.endsWith(u' '))
            text.chop(1);
        MethodCompareFindDialog::Remember(history, CString(text));
    }
    MethodCompareFindDialog dialog(parent, search.options, history.empty() ? search.text : history.front(),
                                   history);
    if (dialog.DoModal() != IDOK)
        return false;
    search.options = dialog.Options();
    search.text = dialog.Text();
    history = dialog.History();
    // Restart comes first and the chosen cell is written after it: row 4, cell 2 puts {4, 2} in
    // both position and wrapGuard.
    search.Restart();
    if (row != nullptr && cell >= 0)
        search.position = search.wrapGuard = {rowIndex, cell};
    if (dialog.ChosenAction() == MethodCompareFindDialog::kMarkAll) {
        findNextMode = false;
        search.markAll = true;
        searchAndSay(diffs);
        return true;
    }
    FindNext(diffs);
    return true;
}

bool MethodDiffFinder::FindNext(MethodDiffs& diffs)
{
    search.markAll = false;
    findNextMode = true;
    return searchAndSay(diffs);
}

bool MethodDiffFinder::searchAndSay(MethodDiffs& diffs)
{
    bool found = false;
    {
        CWaitCursor wait;
        found = search.Search(diffs);
    }
    if (!found && !search.text.IsEmpty())
        AfxMessageBoxFormat(IDS_COMPARE_NOT_FOUND, MB_OK | MB_ICONINFORMATION, 0, search.text);
    return found;
}

void MethodDiffFinder::ClearFound(MethodDiffs& diffs)
{
    diffs.ClearFounds();
    search.markAll = false;
}

void MethodDiffFinder::LeaveModes()
{
    search.markAll = false;
    findNextMode = false;
}

bool MethodDiffFinder::IsFound(const MethodDiffRow& row, int fieldId) const
{
    // The -1 of another column has to be caught before the index, since size_t would turn it into
    // a huge number.
    const int cell = CellOf(fieldId);
    if (cell < 0 || (!search.markAll && !findNextMode))
        return false;
    return row.found[size_t(cell)];
}
