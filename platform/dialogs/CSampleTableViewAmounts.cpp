/*
 * Lets the amounts of several injection lines be typed in one dialog. The command and its update
 * handler choose lines through the same filter, so the command is enabled when the table is
 * editable and at least one shown, unlocked injection line exists.
 */
#include "CSampleTableView.h"
#include "SampleAmountsDlg.h"

#include <framework/ui/windows/CCmdUI.h>
#include <resources/common_ids.h>

std::vector<int> CSampleTableView::AmountLines() const
{
    std::vector<int> lines;
    for (int line = 0; line < NumLines(); ++line) {
        if (m_method.lines[std::size_t(line)].IsInjection() && IsLineShown(line) && !IsLineLocked(line))
            lines.push_back(line);
    }
    return lines;
}

void CSampleTableView::OnSampleSetAmount()
{
    const std::vector<int> lines = AmountLines();
    if (lines.empty())
        return;
    // The dialog types into copies: Cancel leaves the lines as they were.
    std::vector<SampleSetLine> copies;
    for (int line : lines)
        copies.push_back(m_method.lines[std::size_t(line)]);
    // The pointers are taken only once the copies are complete, because a later push_back could
    // move the elements and leave earlier pointers dangling.
    std::vector<SampleSetLine*> typed;
    for (SampleSetLine& copy : copies)
        typed.push_back(&copy);
    SampleAmountsDlg dialog(this, Table().GetFields(), typed);
    if (dialog.DoModal() != IDOK)
        return;
    for (std::size_t i = 0; i < lines.size(); ++i)
        m_method.lines[std::size_t(lines[i])] = copies[i];
    SampleSetLinesChanged();
}

void CSampleTableView::OnUpdateSampleSetAmount(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((Table().GetStyle() & TableInteractor::TBS_EDIT) != 0 && !AmountLines().empty());
}
