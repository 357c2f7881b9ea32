// The wizard's internal-standards page: the components of the method quantitated against no internal
// standard, one standard for all, or a standard chosen per component in a table. The page reads the
// choice from the components' references on every visit (components added or renamed on earlier pages
// appear) and writes it back into every component on Next.
#pragma once

#include "PMWizardPage.h"

#include <base/data/FieldDefs.h>
#include <memory>
#include <vector>

class PMWizardInternalStds;
class TableControl;

// One row of the per-component table: a component and the name of its standard ("" for none).
struct MultiStdEntry
{
    CString component;
    CString standard;
};

class PMWizardInternalStds : public PMWizardPage
{
    DECLARE_DYNAMIC(PMWizardInternalStds)
public:
    enum Mode
    {
        kNotChosen = -1,
        kNone = 0,
        kOneForAll = 1,
        kPerComponent = 2,
    };

    PMWizardInternalStds();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

    int m_nMode = kNotChosen;
    CString m_single;
    std::vector<std::unique_ptr<MultiStdEntry>> m_entries;

    // The table asks: the choices of a row's standard cell (no component is its own standard).
    std::vector<CString> StandardChoices(int row) const;
    // An accepted edit: a component named as its own standard has none.
    void StandardEdited(int row);

    static void RegisterTable();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSingleChosen();
    void OnModeClicked();
    DECLARE_MESSAGE_MAP()

private:
    TableControl* Table() const;
    // Reads the choice from the components: drops what names no component any more, adds rows for new
    // components and chooses the mode on the first visit.
    void Synchronise();
    void FillSingleCombo();
    void ShowModeControls();
    void BindRows();
    void OfferButtons();
    // The reason the choice cannot be written (a row that is its own standard, a standard that has one
    // itself), or "" when it can.
    CString Refusal() const;
    void WriteBack();

    FieldDefs m_columns;
};
