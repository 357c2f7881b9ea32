// What the report editor makes new: a report method (empty, or through the wizard from a page
// template) or a report group of a chosen definition. A new group cannot be chosen while the report
// method may not be changed.
#pragma once

#include <base/ui/MDialog.h>
#include <framework/ui/windows/CTreeCtrl.h>
#include <memory>

class DrawDef;

class CNewDlg : public MDialog
{
    DECLARE_DYNAMIC(CNewDlg)
public:
    enum Choice
    {
        kNewMethod = 0,
        kNewGroup = 1
    };
    // `presetType`: the group kind whose definition starts selected (and a new group chosen), -1 for none.
    CNewDlg(CWnd* parent, int presetType, bool noNewGroup);
    ~CNewDlg() override;

    int GetChoice() const { return m_choice; }
    bool UseWizard() const { return m_useWizard != 0; }
    // The chosen definition's copy, named untitled; null when none was chosen.
    std::unique_ptr<DrawDef> TakeDefinition();
    CTreeCtrl& Tree() { return m_tree; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDestroy() override;
    void OnSelChanged(NMHDR* header, LRESULT* result);
    void OnChoice();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateEnabling();

    int m_presetType;
    int m_choice;
    int m_useWizard = 1;
    bool m_noNewGroup;
    CTreeCtrl m_tree;
    std::unique_ptr<DrawDef> m_chosen;
};
