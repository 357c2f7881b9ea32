// What the two pages of the export method sheet share: they edit the sheet's method in place, show the
// delimiters as tokens, keep the summary text current, refuse to be left while a summary function does
// not fit its field, and check typed mail recipients. Each builds its part's field list from a tree of
// the fields offered: by its add button, a double click in the tree, or a drag from the tree into the
// list; the list's remove button takes the selected fields out.
#pragma once

#include "ExportFieldTable.h"

#include <base/ui/MPropertyPage.h>
#include <model/data/ExportMeth.h>
#include <views/RptFieldTree.h>

class ExpMethSheet;

class ExpMethPage : public MPropertyPage
{
public:
    explicit ExpMethPage(UINT nIDTemplate);

    // Fills the controls from the sheet's method again (the sheet took another method).
    void Refresh();
    // Whether the page's output switches say its part is on (only while the page has a window).
    virtual bool PartSwitchedOn() const = 0;

    RptFieldTree& FieldTree() { return m_tree; }
    ExportFieldTable& FieldTable() { return m_table; }
    // The selected field of the tree at the end of the part's list; false when no field is selected.
    bool AddSelectedField();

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

    // The page's field-list controls and the fields its tree offers.
    struct FieldListControls
    {
        int tree;
        int table;
        int add;
        int remove;
    };
    virtual FieldListControls FieldListIds() const = 0;
    virtual std::vector<RptFieldTree::Group> FieldGroups() const = 0;
    // The field list is edited while this holds (UpdateStates calls it with its switches).
    void EnableFieldList(bool enable);
    void OnAddField();
    void OnRemoveField();
    // A double click on a field adds it (and does not fold its group).
    void OnTreeDoubleClick(NMHDR* notify, LRESULT* result);
    void OnTreeSelChanged(NMHDR* notify, LRESULT* result);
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
    // Add while the tree's selection is a field, remove while rows are selected.
    void updateFieldButtons();

    ExpMethSheet* m_sheet = nullptr;
    RptFieldTree m_tree;
    ExportFieldTable m_table;
    bool m_fieldListOn = false;
};
