// The wizard's component table: the preview's peaks with their names, retention times and, for a peak
// placed relative to another, its relative retention and reference peak, beside the preview plot. The
// peaks are named on the first visit; names and references stay consistent while they are edited, and
// Next is refused while the table breaks one of its rules (names given and distinct, every peak placed
// once, references that name another peak of the table).
#pragma once

#include "PMWizardPage.h"
#include "WizardPeakTable.h"

#include <base/data/FieldDefs.h>

class TableControl;

class PMWizardPage7 : public PMWizardPreviewPage, public WizardPeakTablePage
{
    DECLARE_DYNAMIC(PMWizardPage7)
public:
    PMWizardPage7();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

    // The table asks: the reason an edit of the row's cell is refused, or "" when it is taken; then the
    // accepted edit.
    CString EditRefusal(int fieldId, int row, const CString& typed);
    void CellEdited(int fieldId, int row);
    // The choices of a row's reference cell: none, or another peak that has no reference of its own.
    std::vector<CString> ReferenceChoices(int row) const;
    // The names a name cell offers: the laboratory's preset component names, else the names of the
    // amounts the sample's vial holds (in a later pass of a series, those not yet components).
    std::vector<CString> NameChoices() const;
    // The first rule the table breaks (the message, and the row to show), or "".
    CString Refusal(int* row = nullptr) const;
    void RowSelected(int row) override;
    void DeleteSelectedRows() override;
    void OnPeakPicked(NMHDR*, LRESULT*);

    static void RegisterTable();

protected:
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    TableControl* Table() const;
    void BindRows();
    // The peaks' names in the plot follow the rows.
    void ShowPeaks();
    // A peak without a name but with a relative retention is named after it.
    void NameFromRelativeRetention(int row);

    FieldDefs m_columns;
    bool m_bShown = false; // named since last entered from the front
    CString m_nameBefore;  // the name an accepted name edit replaces
};
