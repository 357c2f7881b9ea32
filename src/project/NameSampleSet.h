// Asks the name of a new ad hoc sample set made from the selected objects. The proposed name must be
// replaced; an empty name after the dialog means the user cancelled.
#pragma once

#include <base/ui/MDialog.h>
#include <base/ui/MEdit.h>

class NameSampleSet : public MDialog
{
public:
    explicit NameSampleSet(CWnd* parent);

    const CString& GetName() const { return m_name; }
    // Whether a typed name (trailing blanks already removed) may name a new sample set.
    static bool Accepts(const CString& name);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    CString m_name;
    MEdit m_edit;
};
