// Asks which export method exports the chosen objects of one project and, optionally, one file that
// takes every output instead of the method's own destinations. The caller passes its last choices in
// and reads them back after IDOK; OK is refused until the entries pass their checks.
#pragma once

#include <base/ui/MDialog.h>
#include <framework/ui/windows/CListBox.h>
#include <functional>
#include <vector>

class ExportData : public MDialog
{
public:
    static constexpr int kMaxPath = 252; // folder and file name together
    static constexpr int kMaxMethodName = 30;

    ExportData(CWnd* parent, const CString& project, int toFile, const CString& method,
               const CString& fileName, const CString& folder);

    // The methods offered; unless set before DoModal, every export method of the current project.
    void SetMethodNames(std::vector<CString> names)
    {
        m_names = std::move(names);
        m_namesGiven = true;
    }
    // What Edit Method does with the chosen name (the project window shows its method sheet); the
    // button stays grey without it. The list is read again afterwards.
    void SetMethodEditor(std::function<void(const CString& method)> editor) { m_editor = std::move(editor); }

    int m_toFile;
    CString m_fileName;
    CString m_folder;
    CString m_method;
    CString m_project;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void FillList();
    void UpdateStates();
    void OnSelectMethod();
    void OnMethodTyped();
    void OnBrowse();
    void OnEditMethod();
    DECLARE_MESSAGE_MAP()

    CListBox m_list;
    std::vector<CString> m_names;
    bool m_namesGiven = false;
    std::function<void(const CString&)> m_editor;
    bool m_filling = false;
};
