// The review window's pane sizes kept per user over a restart, with its tool bars.
#include "ExtractFrame.h"
#include "ReviewSplitterRecord.h"
#include "SplitterCurrentSize.h"

#include <base/data/Pref.h>
#include <framework/core/CArchive.h>

void ExtractFrame::StoreSplitterPrefs()
{
    // Done before the pane test, so the tool bars are kept even when there are no panes to
    // measure.
    storeBarState();
    if (!ArePanesCreated())
        return;
    ReviewSplitterRecord record;
    record.layout = m_bSpectralLayout ? ReviewSplitterRecord::Spectral : ReviewSplitterRecord::Plain;
    // The sizes go in the order LoadSplitterPrefs indexes them: with the spectral layout two outer
    // columns, three left rows and two right rows, seven in all, otherwise the three left rows
    // alone.
    if (m_bSpectralLayout)
        record.sizes = {reviewpanes::CurrentColumn(m_wndOuterSplitter, 0),
                        reviewpanes::CurrentColumn(m_wndOuterSplitter, 1)};
    for (int row = 0; row < 3; ++row)
        record.sizes.push_back(reviewpanes::CurrentRow(m_wndLeftSplitter, row));
    if (m_bSpectralLayout)
        record.sizes.insert(record.sizes.end(), {reviewpanes::CurrentRow(m_wndRightSplitter, 0),
                                                 reviewpanes::CurrentRow(m_wndRightSplitter, 1)});
    // A window never laid out has no sizes of its own to keep.
    for (const int size : record.sizes)
        if (size < 0)
            return;
    std::unique_ptr<CArchive> ar = Pref::CreateArchive(CArchive::store, 0);
    if (ar == nullptr)
        return;
    record.Write(*ar);
    Pref::StorePref(ReviewSplitterRecord::kOwner, ReviewSplitterRecord::kVersion, *ar);
}

// Returns TRUE only when stored pane sizes were applied. The tool bars are restored before that is
// decided, so a FALSE says nothing about them.
BOOL ExtractFrame::LoadSplitterPrefs()
{
    loadBarState();
    if (!ArePanesCreated())
        return FALSE;
    const int layout = m_bSpectralLayout ? ReviewSplitterRecord::Spectral : ReviewSplitterRecord::Plain;
    ReviewSplitterRecord record;
    const int rc = Pref::Load(ReviewSplitterRecord::kOwner, ReviewSplitterRecord::kVersion,
                              [&record, layout](CArchive& ar) { record.Read(ar, layout); });
    // A failed load or a count that does not fit the present layout leaves the splitters as they
    // are. The count also guards the fixed indexes used below.
    if (rc != 0 || int(record.sizes.size()) != ReviewSplitterRecord::CountFor(layout))
        return FALSE;
    const std::vector<int>& s = record.sizes;
    if (m_bSpectralLayout) {
        setColumns(s[0], s[1]);
        setLeftRows(s[2], s[3], s[4]);
        setRightRows(s[5], s[6]);
    } else {
        setLeftRows(s[0], s[1], s[2]);
    }
    return TRUE;
}
