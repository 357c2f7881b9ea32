// The amounts of the vials a sample set injects, typed in one table: each injection line's sample amount
// and dilution, and the known amounts of the components named above the table (a standard's
// concentrations), which calibration reads from the stored vials. Only the lines handed in are shown.
#pragma once

#include <array>
#include <base/data/FieldDefs.h>
#include <framework/ui/windows/CDialog.h>
#include <vector>

class SampleSetLine;
class TableControl;

class SampleAmountsDlg : public CDialog
{
public:
    // The most components one sample set names.
    static constexpr int kMostComponents = 12;

    // `lineColumns` are the sample table's columns (vial, sample name and function are shown as they
    // show there); the lines stay the caller's and take the amounts on OK.
    SampleAmountsDlg(CWnd* parent, const FieldDefs& lineColumns, std::vector<SampleSetLine*> lines);
    ~SampleAmountsDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The component names of the text typed above the table: separated by commas or semicolons, blanks
    // and repeats left out.
    static std::vector<CString> ParseComponents(const CString& text);

    // One row of the table: a line's amounts while they are typed.
    struct Row
    {
        CString vial;
        CString sampleName;
        qint32 function = 0;
        double sampleAmount = 1.0;
        double dilution = 1.0;
        std::array<double, kMostComponents> amounts{};
    };

protected:
    void OnShowComponents();
    DECLARE_MESSAGE_MAP()

private:
    TableControl* table() const;
    // Takes the names typed above the table as its component columns, keeping the amounts of names that
    // stay; false (said) when there are too many.
    bool applyComponents();
    void showColumns();

    FieldDefs m_lineColumns;
    std::vector<SampleSetLine*> m_lines;
    std::vector<Row> m_rows;
    std::vector<CString> m_components;
};
