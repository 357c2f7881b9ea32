// Asks which of the offered projects a window shows. The chosen names (in offered order) are left in
// the list the caller hands in, which also says which ones start selected.
#pragma once

#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CListCtrl.h>
#include <vector>

class SelectProjects : public CDialog
{
public:
    // selectionType 0 lets the user choose several projects, any other value one.
    SelectProjects(CWnd* parent, std::vector<CString>& chosen, const CString& current, int selectionType = 0,
                   int flags = 0);

    void SetProjects(const std::vector<CString>& projects) { m_projects = projects; }
    // The prompt above the list, by string id.
    void SetText(UINT promptId) { m_promptId = promptId; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    CListCtrl& GetList() { return m_list; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool isPreselected(const CString& project) const;

    std::vector<CString>& m_chosen;
    CString m_current;
    int m_selectionType;
    std::vector<CString> m_projects;
    UINT m_promptId = 0;
    CListCtrl m_list;
};
