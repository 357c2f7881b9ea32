/*
 * Runs one name dialog for three purposes. Open, New and Delete all go through show, which stores
 * the listing and runs the modal dialog. While it is up, choosing a list entry fills the name and
 * comment fields, and AcceptsName checks the name against the stored listing as the purpose
 * demands.
 */
#include "LibraryOpenSaveDlg.h"

#include <algorithm>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CListBox.h>
#include <resources/Resources.h>
#include <resources/reviewlibraries_ids.h>
#include <resources/viewfilter_ids.h>

BEGIN_MESSAGE_MAP(LibraryOpenSaveDlg, OpenSaveDlg)
ON_LBN_SELCHANGE(IDC_OPEN_SAVE_NAMES, &LibraryOpenSaveDlg::OnLibraryChosen)
END_MESSAGE_MAP()

LibraryOpenSaveDlg::LibraryOpenSaveDlg(CWnd* parent)
    : OpenSaveDlg(Resources::string(IDS_LIBRARY_DIALOG_TITLE), parent)
{
    SetMaxLengths(Library::kMaxNameLength, Library::kMaxCommentLength);
}

std::intptr_t LibraryOpenSaveDlg::Open(const std::vector<Library::Listing>& libraries)
{
    return show(kOpen, libraries);
}

std::intptr_t LibraryOpenSaveDlg::New(const std::vector<Library::Listing>& libraries)
{
    return show(kNew, libraries);
}

std::intptr_t LibraryOpenSaveDlg::Delete(const std::vector<Library::Listing>& libraries)
{
    return show(kDelete, libraries);
}

std::intptr_t LibraryOpenSaveDlg::show(int purpose, const std::vector<Library::Listing>& libraries)
{
    // The copy must be in place before DoModal, because listed() searches it while the dialog
    // runs.
    m_libraries = libraries;
    std::vector<CString> names;
    for (const Library::Listing& library : libraries)
        names.push_back(library.name);
    return DoModal(purpose, names, CString());
}

const Library::Listing* LibraryOpenSaveDlg::listed(const CString& name) const
{
    const auto at = std::find_if(m_libraries.begin(), m_libraries.end(),
                                 [&name](const Library::Listing& l) { return l.name == name; });
    // The pointer goes into m_libraries and holds only until show assigns the next listing.
    return at == m_libraries.end() ? nullptr : &*at;
}

void LibraryOpenSaveDlg::OnLibraryChosen()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_OPEN_SAVE_NAMES));
    CString name;
    // Without a selection GetCurSel answers a negative value, and both fields keep what they hold.
    if (list == nullptr || list->GetCurSel() < 0 || list->GetText(list->GetCurSel(), name) < 0)
        return;
    SetDlgItemText(IDC_OPEN_SAVE_NAME, name);
    if (const Library::Listing* library = listed(name))
        SetDlgItemText(IDC_OPEN_SAVE_COMMENT, library->comment);
}

bool LibraryOpenSaveDlg::AcceptsName(const CString& name)
{
    // The trimmed copy serves only the blank test; length and lookup take the name as typed.
    CString trimmed = name;
    trimmed.Trim();
    if (trimmed.IsEmpty() || name.GetLength() > Library::kMaxNameLength)
        AfxMessageBox(IDS_LIBRARY_BAD_NAME, MB_OK | MB_ICONEXCLAMATION);
    else if (GetFlags() == kNew && listed(name) != nullptr)
        AfxMessageBox(Resources::format(IDS_LIBRARY_NAME_TAKEN, name), MB_OK | MB_ICONEXCLAMATION);
    else if (GetFlags() != kNew && listed(name) == nullptr)
        AfxMessageBox(Resources::format(IDS_LIBRARY_NOT_LISTED, name), MB_OK | MB_ICONEXCLAMATION);
    else
        return true;
    return false;
}
