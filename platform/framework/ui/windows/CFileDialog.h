// The file dialog for opening and saving: a Qt file dialog (never the desktop's native one, so it is
// a window of this program that the framework's modal loop and modal hook reach) inside an owned
// top-level popup. A test's modal hook answers it with Choose; a person uses the Qt dialog.
//
// Filters come in the Win32 form "Text files (*.txt)|*.txt|All files (*.*)|*.*||". Paths are absolute
// and use "/".
#pragma once

#include <framework/core/Position.h>
#include <framework/ui/windows/CDialog.h>
#include <vector>

class QFileDialog;

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;

// The members of the Win32 structure that callers set before DoModal.
struct OPENFILENAME
{
    DWORD Flags = 0;
    DWORD nFilterIndex = 1; // 1-based index of the filter shown first; set to the chosen one on OK
    CString lpstrInitialDir;
    CString lpstrTitle;
};

class CFileDialog : public CDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;

    // After IDOK: the first (or only) chosen file.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    // Every chosen file, for a dialog with OFN_ALLOWMULTISELECT.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    BOOL IsOpenFileDialog() const { return m_bOpenFileDialog ? TRUE : FALSE; }
    const CString& GetProposedFileName() const { return m_strFileName; }
    const CString& GetDefExt() const { return m_strDefExt; }
    // The filters in Qt's form ("Text files (*.txt)"), in order.
    std::vector<CString> GetNameFilters() const;

    // Answers the dialog with these files as a person would choose them: a name without an extension
    // gets the default one, and the rules of the flags apply. FALSE (and the dialog stays) when a rule
    // refuses, such as a file that must exist and does not.
    BOOL Choose(const std::vector<CString>& paths, DWORD nFilterIndex = 0);
    BOOL Choose(const char* path) { return Choose(std::vector<CString>{CString(path)}); }

    OPENFILENAME m_ofn;

protected:
    BOOL CreateDialogWindow(CWnd* pOwner) override;
    // The keyboard starts in the file-name field, as a person types the name first.
    BOOL OnInitDialog() override;
    // Keys belong to the Qt dialog (Enter chooses, Escape cancels), not to the dialog's default button.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;

private:
    CString Completed(const CString& path) const;

    bool m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strFileName;
    CString m_strFilter;
    std::vector<CString> m_chosen;
    std::vector<CString> m_pending; // what the person chose in the Qt dialog, until OnOK checks it
    QFileDialog* m_pQtDialog = nullptr;
};
