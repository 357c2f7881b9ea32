// Chooses a spectral library by name: one of the listed libraries to open or to delete (choosing one
// shows its comment), or a new name with a comment for a library to make. A name must be listed to open
// or delete and must be free to make, so a new library never replaces one that exists.
#pragma once

#include <dialogs/OpenSaveDlg.h>
#include <model/data/Library.h>
#include <vector>

class LibraryOpenSaveDlg : public OpenSaveDlg
{
public:
    enum Purpose
    {
        kOpen = 0,
        kNew = 1,
        kDelete = 2
    };

    explicit LibraryOpenSaveDlg(CWnd* parent);

    // The listed libraries with their comments; IDOK or IDCANCEL.
    std::intptr_t Open(const std::vector<Library::Listing>& libraries);
    std::intptr_t New(const std::vector<Library::Listing>& libraries);
    std::intptr_t Delete(const std::vector<Library::Listing>& libraries);

protected:
    // 1 to 250 characters; listed to open or delete, free to make.
    bool AcceptsName(const CString& name) override;
    void OnLibraryChosen();
    DECLARE_MESSAGE_MAP()

private:
    std::intptr_t show(int purpose, const std::vector<Library::Listing>& libraries);
    const Library::Listing* listed(const CString& name) const;

    std::vector<Library::Listing> m_libraries;
};
