// Names a new group definition before it is stored: OK is possible only for a valid name other than
// the untitled one. The caption says which kind of group is named.
#pragma once

#include <base/ui/MEdit.h>
#include <framework/ui/windows/CDialog.h>

class DrawDef;

class CGroupName : public CDialog
{
public:
    CGroupName(CWnd* parent, DrawDef& definition);

    // Whether a definition may be stored under `name`.
    static bool Accepts(const CString& name);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnNameChange();
    DECLARE_MESSAGE_MAP()

private:
    DrawDef& m_definition;
    MEdit m_edit;
};
