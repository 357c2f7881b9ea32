// The strip of a tab window: one tab per view, in creation order. A tab the user clicks goes through
// SwitchView, which a derived strip overrides to act on the user's switches (and only on those: a switch
// made by code never passes here). Tabs can be hidden and shown again by index; hidden tabs keep their
// index.
#pragma once

#include <framework/ui/windows/CWnd.h>

class MTabWnd;
class QTabBar;

class MTabBeam : public CWnd
{
    DECLARE_DYNCREATE(MTabBeam)
public:
    MTabBeam();
    ~MTabBeam() override;

    // A visible strip across the top of `tabs` with id nID.
    BOOL Create(MTabWnd* tabs, UINT nID);

    // The user chose tab nIndex: the tab window switches to it (unless its OKToSwitch refuses).
    virtual void SwitchView(int nIndex);

    int AddTab(const CString& title);
    int GetTabCount() const;
    // Marks tab nIndex current without telling anybody.
    void SetCurrent(int nIndex);
    int GetCurrent() const;
    void ShowTab(int nIndex, bool bShow);
    bool IsTabShown(int nIndex) const;
    CString GetTabText(int nIndex) const;
    int GetHeight() const;

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
    MTabWnd* GetTabWnd() const { return m_pTabs; }

private:
    QTabBar* bar() const;
    MTabWnd* m_pTabs = nullptr;
};
