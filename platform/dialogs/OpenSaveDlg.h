// Asks for the name (and a comment) under which something is stored, or which stored one to open,
// offering the names that exist: a click on one takes it as the name. Names follow the stored-method
// rule (Method::IsNameValid). Derived dialogs carry what their kind of object needs besides.
#pragma once

#include <base/ui/MDialog.h>
#include <vector>

class OpenSaveDlg : public MDialog
{
public:
    // `caption` becomes the title when not empty.
    OpenSaveDlg(const CString& caption, CWnd* parent);

    // The most characters the name and the comment take.
    void SetMaxLengths(int name, int comment);
    // Shows the dialog with the stored `names`, the proposed name and comment; IDOK or IDCANCEL.
    // `flags` says what the caller uses the answer for and is kept for it.
    std::intptr_t DoModal(int flags, const std::vector<CString>& names, const CString& name,
                          const CString& comment = CString());
    using MDialog::DoModal;

    static bool IsNameValid(const CString& name);

    const CString& GetName() const { return m_name; }
    const CString& GetComment() const { return m_comment; }
    int GetFlags() const { return m_flags; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    // Whether the typed name is taken; a refusal has told the user why. The stored-name rule by default.
    virtual bool AcceptsName(const CString& name);
    void OnNameChosen();
    DECLARE_MESSAGE_MAP()

private:
    CString m_caption;
    int m_flags = 0;
    int m_maxName = 30;
    int m_maxComment = 255;
    std::vector<CString> m_names;
    CString m_name;
    CString m_comment;
};
