// What the two pages of the export method sheet share: they edit the sheet's method in place, show the
// delimiters as tokens, keep the summary text current, refuse to be left while a summary function does
// not fit its field, and check typed mail recipients.
#pragma once

#include <base/ui/MPropertyPage.h>
#include <model/data/ExportMeth.h>

class ExpMethSheet;

class ExpMethPage : public MPropertyPage
{
public:
    explicit ExpMethPage(UINT nIDTemplate) : MPropertyPage(nIDTemplate) {}

    // Fills the controls from the sheet's method again (the sheet took another method).
    void Refresh();
    // Whether the page's output switches say its part is on (only while the page has a window).
    virtual bool PartSwitchedOn() const = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* pDX) override;

    virtual void ExchangeSettings(CDataExchange* pDX, ExportMeth& method) = 0;
    virtual std::vector<ExportField>& Fields(ExportMeth& method) = 0;
    // The page's two delimiter texts, shown as tokens.
    virtual std::pair<CString*, CString*> Delimiters(ExportMeth& method) = 0;
    virtual void UpdateStates() = 0;
    // Offers the usual delimiters in the page's combo boxes.
    virtual void FillChoices() = 0;
    void FillCombo(int id, std::initializer_list<const char*> choices);

    // A switch changed: modified, states, summary text.
    void OnSwitch();
    void OnChange();
    void CheckRecipients(int editId);
    void Browse(int editId);
    ExpMethSheet* Sheet() const { return m_sheet; }
    void Enable(std::initializer_list<int> ids, bool enable);

private:
    ExpMethSheet* m_sheet = nullptr;
};
