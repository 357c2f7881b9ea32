// Asks which report method to use for the objects that arrived at the report document: the one the
// data's method set names, the default one, one built for the objects, one chosen from the list, or the
// current one. Choices that cannot be carried out are disabled.
#pragma once

#include <base/ui/MDialog.h>
#include <framework/ui/windows/CComboBox.h>

class CRptDoc;

class COpenRptDlg : public MDialog
{
public:
    enum Choice
    {
        kMethodSetMethod = 0,
        kDefaultMethod = 1,
        kBuiltMethod = 2,
        kListedMethod = 3,
        kCurrentMethod = 4
    };

    explicit COpenRptDlg(CRptDoc* document, CWnd* parent = nullptr);

    int GetChoice() const { return m_choice; }
    const CString& GetChosenName() const { return m_chosenName; }
    const CString& GetMethodSetReportMethod() const { return m_methodSetReportMethod; }

    // Whether a report method of that name is stored (and not removed); names over 30 characters never are.
    static bool ReportMethodExists(const CString& name);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnChoiceClicked();
    DECLARE_MESSAGE_MAP()

private:
    CRptDoc* m_document;
    int m_choice;
    CString m_chosenName;
    CString m_methodSetReportMethod;
    CComboBox m_list;
};
