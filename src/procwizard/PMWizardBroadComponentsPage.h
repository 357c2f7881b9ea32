// The wizard's page of a broad-standard sample's broad components: the preview's peaks in a table beside
// the chromatogram. Each peak is a broad component under its name; renaming a peak renames it, deleting
// a peak's row leaves it out, and Next keeps the method's broad components in step with the peaks.
#pragma once

#include "PMWizardPage.h"
#include "WizardPeakTable.h"

#include <base/data/FieldDefs.h>

class ProcMethGPC;
class TableControl;

class PMWizardPage15 : public PMWizardPreviewPage, public WizardPeakTablePage
{
    DECLARE_DYNAMIC(PMWizardPage15)
public:
    PMWizardPage15();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

    // The table asks: the reason a name typed for the row's peak is refused, or "" when it is taken.
    CString NameRefusal(int row, const CString& typed) const;
    // An accepted name reached the row's peak.
    void NameEdited(int row);
    // A row selected in the table, or the selected rows deleted.
    void RowSelected(int row) override;
    void DeleteSelectedRows() override;
    void OnPeakPicked(NMHDR*, LRESULT*);
    // The name of the entry's sample, which the name cells offer ("" none: names are only typed).
    CString SampleName() const;

    static void RegisterTable();

protected:
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    TableControl* Table() const;
    void BindRows();
    void ShowPeaks();
    // Every peak without a broad component of its name gets one at its retention time.
    void AddComponentsForPeaks(ProcMethGPC& method) const;

    FieldDefs m_columns;
};
