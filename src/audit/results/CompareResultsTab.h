// The comparison page of the result audit viewer: the current result above the results it superseded
// (those processed on or after the from date), and beside one chosen component the peak of that
// component in the current result and in every result ticked for comparison. Columns whose values differ
// between the peaks can be shown alone and marked; values outside their criteria are marked as faults.
#pragma once

#include "AuditViewBaseTab.h"

#include <memory>
#include <model/data/CheckedResult.h>
#include <model/data/PeakFieldRow.h>
#include <review/results/PeakCriteriaColumns.h>
#include <vector>

class CListBox;
class TableControl;

// A compared peak: a copy of the peak as its result holds it, with the id of that result.
struct ComparedPeakRow : PeakFieldRow
{
    quint32 resultId = GetNULL_IDENT();
};

class CompareResultsTab : public AuditViewBaseTab
{
public:
    static constexpr int kResultIdField = 30566;

    CompareResultsTab(ReviewDoc* document, ResultTrailsTabCtrl* tabs);
    ~CompareResultsTab() override;

    BOOL OnInitDialog() override;
    void LoadPage() override;
    void ResetPage() override;
    void SerializePage(CArchive& ar) override;
    void ToggleDifferencesOnly() override;
    void ToggleHighlight() override;

    // The peak table's fields: the result id, then a peak's own.
    static const FieldDefs& PeakFieldDefs();

    TableControl* ResultsTable() const;
    TableControl* PeakTable() const;
    CListBox* ComponentList() const;
    const CheckedResults& Results() const { return m_results; }
    const std::vector<std::unique_ptr<ComparedPeakRow>>& ComparedPeaks() const { return m_peaks; }
    // The peak-table fields whose values differ between the compared peaks.
    const std::vector<int>& DifferingFields() const { return m_differing; }
    // Ticks or unticks a listed result for comparison, as a person does in its Compare cell.
    void SetCompared(int row, bool compared);
    // The chosen component changed: the peaks of that component are compared.
    void ComponentChanged();

protected:
    void OnSizePage(int cx, int cy) override;
    void OnCompareEdited(NMHDR* pNotify, LRESULT* pResult);
    void OnResultsHeadingClicked(NMHDR* pNotify, LRESULT* pResult);
    void OnPeaksHeadingClicked(NMHDR* pNotify, LRESULT* pResult);
    void OnPeakHighlighted(NMHDR* pNotify, LRESULT* pResult);
    void OnPeakFaulted(NMHDR* pNotify, LRESULT* pResult);
    void OnComponentChanged();
    // The person changed the peak table's layout: its criteria columns are made again.
    void OnPeakLayoutChanged(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void fillComponents();
    CString chosenComponent() const;
    void setPeakColumns();
    // The peak-table columns the layout hides: they stay hidden while all columns are shown.
    void rememberHidden();
    void setResultColumns();
    // The compared peaks for `component`: the current result's first, then those of the ticked results.
    void collectPeaks(const CString& component);
    void showPeaks();
    void buildCriteria();
    void selectCurrentPeak();
    // Shows the columns by the differences-only setting, after the differing columns are found anew.
    void applyDifferences();
    void showResults();

    CheckedResults m_results;
    std::vector<std::unique_ptr<ComparedPeakRow>> m_peaks;
    FieldDefs m_peakFields;
    PeakCriteriaColumns m_criteria;
    // Peak-table columns the person hid: they stay hidden while all columns are shown.
    std::vector<int> m_userHidden;
    std::vector<int> m_differing;
    bool m_resultsAscending = false;
    bool m_peaksAscending = false;
};
