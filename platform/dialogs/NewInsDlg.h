// Asks which instrument to add to an instrument method: one of the catalogue's types, and for the
// instruments driven through their own proxy, which model.
#pragma once

#include <base/ui/MDialog.h>

class NewInsDlg : public MDialog
{
    DECLARE_DYNAMIC(NewInsDlg)
public:
    explicit NewInsDlg(CWnd* pParent = nullptr);
    ~NewInsDlg() override;

    // After OK: the chosen type (0 for none) and, for the proxy type, the model.
    int GetType() const { return m_type; }
    const CString& GetTypeName() const { return m_typeName; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    int m_type = 0;
    CString m_typeName;
};
