// The review window's spectral libraries: the commands of the library menu, which lists the open
// libraries after its fixed items, each with its search, add, remove and close items.
#include "ExtractFrame.h"
#include "LibraryOpenSaveDlg.h"
#include "SpectrumAddToLibDlg.h"
#include "SpectrumMatchParamDlg.h"

#include <base/data/ProjectContext.h>
#include <base/data/SysObjSignOff.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Library.h>
#include <model/data/ProcMethPDA.h>
#include <resources/Resources.h>
#include <resources/reviewlibraries_ids.h>
#include <review/ReviewDoc.h>
#include <review/spectra/ReviewLibraries.h>

namespace {

// Opens, makes, deletes, searches and closes spectral libraries from the library menu and keeps
// that menu in step with the document's m_libraries. A library's position in that list is its
// slot, and a per-library command is the first number of its block plus the slot, which
// OnLibraryItem turns back into action and slot. The work is done by the reviewlibraries
// functions, whose Outcome libraryShowOutcome turns into a message. Handlers that open, make,
// delete or close a library call rebuildLibraryMenu afterwards, since the menu numbers hold only
// for the list they were built from.
constexpr int kLibraryAddPrivilege = 38;
constexpr int kLibraryRemovePrivilege = 71;
constexpr int kLibrarySignOffObjectType = 4;
constexpr int kLibrarySignOffCategory = 20;
// The four blocks lie ten apart, one number per slot. An eleventh library would run into the next
// block: search slot 10 would be 22756, the first add command.
constexpr UINT kLibrarySearchFirst = 22746;
constexpr UINT kLibraryAddFirst = 22756;
constexpr UINT kLibraryRemoveFirst = 22766;
constexpr UINT kLibraryCloseFirst = 22776;
constexpr int kLibraryMaxLabel = 255;

bool libraryUserMay(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    // Without a current project no privilege is granted.
    return context != nullptr && context->UserHasPrivilege(privilege);
}

CString libraryItemLabel(kw::res::StringId prefix, const CString& name)
{
    // An ampersand of the name is shown, not taken as an access key.
    CString shown = name;
    // Doubled before the length is tested, so the added ampersands count towards the limit.
    shown.Replace("&", "&&");
    const CString label = Resources::string(prefix) + shown;
    // A label of 255 characters stays whole; a longer one, say 300, is cut to 254.
    return label.GetLength() > kLibraryMaxLabel ? label.Left(kLibraryMaxLabel - 1) : label;
}

void libraryShowOutcome(const reviewlibraries::Outcome& outcome)
{
    // Message 0 means there is nothing to tell the user.
    if (outcome.message == 0)
        return;
    const kw::res::StringId id(outcome.message);
    CString text;
    // The cases differ in which arguments the text takes and in what order: IDS_LIBRARY_NO_HIT
    // takes number then name, IDS_OUTSIDE_LIBRARY_SKIPPED name then number. A new message falls to
    // the default and gets the name alone, so one with other arguments needs its own case.
    switch (outcome.message) {
    case IDS_LIBRARIES_ALL_OPEN:
    case IDS_LIBRARY_SPECTRA_SHOWN:
    case IDS_LIBRARY_NO_SPECTRUM_SHOWN:
    case IDS_LIBRARY_NOTHING_CHOSEN:
        text = Resources::string(id);
        break;
    case IDS_LIBRARY_NO_HIT:
        text = Resources::format(id, outcome.number, outcome.name);
        break;
    case IDS_OUTSIDE_LIBRARY_SKIPPED:
        text = Resources::format(id, outcome.name, outcome.number);
        break;
    case IDS_OUTSIDE_LIBRARY_UNAVAILABLE:
    case IDS_LIBRARY_NOT_STORED:
    case IDS_LIBRARY_SPECTRUM_NOT_ADDED:
    case IDS_LIBRARY_SPECTRUM_NOT_REMOVED:
        text = Resources::format(id, outcome.name, outcome.second);
        break;
    default:
        text = Resources::format(id, outcome.name);
        break;
    }
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// The listed libraries of the current type; empty (the user told) when they cannot be read.
bool libraryListing(const ReviewDoc& doc, std::vector<Library::Listing>& out)
{
    // Names returns 0 for success; any other result is reported and stops the caller before its
    // dialog opens.
    if (Library::Names(reviewlibraries::LibraryType(doc), out) == 0)
        return true;
    AfxMessageBox(Resources::format(IDS_LIBRARY_NOT_READ, CString()), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Ten libraries are open at the most: the user is told before any dialog.
bool libraryRoomLeft(const ReviewDoc& doc)
{
    if (int(doc.m_libraries.size()) < reviewlibraries::kMaxOpen)
        return true;
    AfxMessageBox(IDS_LIBRARIES_ALL_OPEN, MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace

void ExtractFrame::rebuildLibraryMenu()
{
    auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CMenu* bar = main != nullptr ? main->GetMenu() : nullptr;
    if (bar == nullptr || m_pDoc == nullptr)
        return;
    // The last popup that starts with the search parameters is the library menu.
    CMenu* menu = nullptr;
    // Searched from the right end and stopped at the first match. An item without a popup gives a
    // null submenu and is passed over.
    for (int pos = int(bar->GetMenuItemCount()) - 1; pos >= 0 && menu == nullptr; --pos)
        if (CMenu* popup = bar->GetSubMenu(pos); popup != nullptr && popup->GetMenuItemCount() > 0 &&
                                                  popup->GetMenuItemID(0) == ID_LIBRARY_SEARCH_PARAMETERS)
            menu = popup;
    if (menu == nullptr)
        return;
    // Removes what an earlier rebuild appended, back to the fixed delete item, so repeated calls
    // don't pile up entries. Going backwards keeps the remaining positions valid, and the lower
    // bound keeps the first two items even if the delete item is not found.
    for (int pos = int(menu->GetMenuItemCount()) - 1; pos > 1 && menu->GetMenuItemID(pos) != ID_DELETE_LIBRARY; --pos)
        menu->DeleteMenu(UINT(pos), MF_BYPOSITION);
    const auto& libraries = m_pDoc->m_libraries;
    if (!libraries.empty()) {
        menu->AppendMenu(MF_SEPARATOR);
        for (std::size_t i = 0; i < libraries.size(); ++i)
            menu->AppendMenu(MF_STRING, kLibrarySearchFirst + i, libraryItemLabel(IDS_LIBRARY_MENU_SEARCH, libraries[i]->name));
        menu->AppendMenu(MF_SEPARATOR);
        // Remembers whether the block got an item, so that an empty block leaves no second
        // separator behind.
        bool added = false;
        // The number uses the library's place in the whole list, not among the items shown: if
        // slot 0 is an outside library, slot 1 still gets 22757. Without the privilege the loop
        // ends before its first item.
        for (std::size_t i = 0; i < libraries.size() && libraryUserMay(kLibraryAddPrivilege); ++i)
            if (libraries[i]->kind != Library::kOutsideKind) {
                menu->AppendMenu(MF_STRING, kLibraryAddFirst + i, libraryItemLabel(IDS_LIBRARY_MENU_ADD, libraries[i]->name));
                added = true;
            }
        if (added)
            menu->AppendMenu(MF_SEPARATOR);
        bool removed = false;
        // Removing asks for more than adding: the library must also have been opened for editing.
        for (std::size_t i = 0; i < libraries.size() && libraryUserMay(kLibraryRemovePrivilege); ++i)
            if (libraries[i]->kind != Library::kOutsideKind && libraries[i]->openedForEditing != 0) {
                menu->AppendMenu(MF_STRING, kLibraryRemoveFirst + i,
                                 libraryItemLabel(IDS_LIBRARY_MENU_REMOVE, libraries[i]->name));
                removed = true;
            }
        if (removed)
            menu->AppendMenu(MF_SEPARATOR);
        for (std::size_t i = 0; i < libraries.size(); ++i)
            menu->AppendMenu(MF_STRING, kLibraryCloseFirst + i, libraryItemLabel(IDS_LIBRARY_MENU_CLOSE, libraries[i]->name));
    }
    main->DrawMenuBar();
}

void ExtractFrame::openLibrary(bool forEditing)
{
    if (m_pDoc == nullptr || !isIdle())
        return;
    std::vector<Library::Listing> libraries;
    LibraryOpenSaveDlg dialog(this);
    // The room check comes first, so a full list is reported without reading the libraries or
    // showing the dialog.
    if (!libraryRoomLeft(*m_pDoc) || !libraryListing(*m_pDoc, libraries))
        return;
    // Outside libraries are offered for searching only, not for editing.
    if (!forEditing)
        reviewlibraries::ListOutside(*m_pDoc, libraries);
    if (dialog.Open(libraries) != IDOK)
        return;
    // The outcome is shown first, and the menu is rebuilt whether or not the library was opened.
    libraryShowOutcome(reviewlibraries::Open(*m_pDoc, dialog.GetName(), forEditing));
    rebuildLibraryMenu();
}

void ExtractFrame::OnOpenLibraryForSearch()
{
    openLibrary(false);
}

void ExtractFrame::OnOpenLibraryForEdit()
{
    openLibrary(true);
}

void ExtractFrame::OnNewLibrary()
{
    // The privilege is tested here as well as in OnUpdateNewLibrary, so the command does not
    // depend on the menu item's state.
    if (m_pDoc == nullptr || !isIdle() || !libraryUserMay(kLibraryAddPrivilege))
        return;
    std::vector<Library::Listing> libraries;
    LibraryOpenSaveDlg dialog(this);
    if (!libraryRoomLeft(*m_pDoc) || !libraryListing(*m_pDoc, libraries) || dialog.New(libraries) != IDOK)
        return;
    libraryShowOutcome(reviewlibraries::Make(*m_pDoc, dialog.GetName(), dialog.GetComment()));
    rebuildLibraryMenu();
}

void ExtractFrame::OnDeleteLibrary()
{
    if (m_pDoc == nullptr || !isIdle() || !libraryUserMay(kLibraryRemovePrivilege))
        return;
    std::vector<Library::Listing> libraries;
    LibraryOpenSaveDlg dialog(this);
    // Deleting needs no room in the list of open libraries, so libraryRoomLeft is not asked here.
    if (!libraryListing(*m_pDoc, libraries) || dialog.Delete(libraries) != IDOK)
        return;
    // Every delete is asked first, with what it takes along.
    int count = 0;
    // The number of spectra for the question comes from the listing read before the dialog; it
    // stays 0 if no listed name matches.
    for (const Library::Listing& library : libraries)
        if (library.name == dialog.GetName())
            count = library.count;
    if (AfxMessageBox(Resources::format(IDS_LIBRARY_DELETE_QUESTION, dialog.GetName(), count),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    libraryShowOutcome(reviewlibraries::Delete(*m_pDoc, dialog.GetName()));
    rebuildLibraryMenu();
}

void ExtractFrame::OnLibraryItem(UINT nID)
{
    if (m_pDoc == nullptr || !isIdle())
        return;
    // The last digit of the offset is the slot and the block is the action: 22768 - 22746 = 22,
    // which gives slot 2, and 22768 lies in the remove block.
    const int slot = int(nID - kLibrarySearchFirst) % 10;
    // Refuses a number whose slot has no open library.
    if (slot >= int(m_pDoc->m_libraries.size()))
        return;
    // The blocks are tested in ascending order, so each test needs only the start of the next
    // block; whatever is left is a close command.
    if (nID < kLibraryAddFirst) {
        libraryShowOutcome(reviewlibraries::Search(*m_pDoc, slot));
    } else if (nID < kLibraryRemoveFirst) {
        if (!libraryUserMay(kLibraryAddPrivilege))
            return;
        SysObjSignOff signOff;
        // Any result but 0 ends the command before a spectrum is touched. The same signOff object
        // is then handed on to AddShown.
        if (signOff.PromptForSignoffIfNeeded(kLibrarySignOffObjectType, kLibrarySignOffCategory) != 0)
            return;
        // The dialog callback below holds this reference, so the library has to stay in
        // m_libraries until AddShown returns.
        const Library& library = *m_pDoc->m_libraries[std::size_t(slot)];
        libraryShowOutcome(reviewlibraries::AddShown(
            *m_pDoc, slot, signOff, [this, &library, slot](Spectrum& copy, const Spectrum& listed) {
                return SpectrumAddToLibDlg(copy, listed, library, slot, this).Ask();
            }));
    } else if (nID < kLibraryCloseFirst) {
        if (!libraryUserMay(kLibraryRemovePrivilege))
            return;
        libraryShowOutcome(reviewlibraries::RemoveShown(*m_pDoc, slot));
    } else {
        // Closing changes the list of open libraries, so this is the one branch that rebuilds the
        // menu.
        reviewlibraries::Close(*m_pDoc, slot, true);
        rebuildLibraryMenu();
    }
}

void ExtractFrame::OnUpdateOpenLibrary(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(isIdle() && m_pDoc->m_pCurrentEntry != nullptr && m_pDoc->m_pCurrentEntry->m_pChrom != nullptr);
}

void ExtractFrame::OnUpdateNewLibrary(CCmdUI* pCmdUI)
{
    OnUpdateOpenLibrary(pCmdUI);
    // Runs after the common rule and can only take the permission away: a later Enable(TRUE) here
    // would override that rule.
    if (!libraryUserMay(kLibraryAddPrivilege))
        pCmdUI->Enable(FALSE);
}

void ExtractFrame::OnUpdateDeleteLibrary(CCmdUI* pCmdUI)
{
    OnUpdateOpenLibrary(pCmdUI);
    if (!libraryUserMay(kLibraryRemovePrivilege))
        pCmdUI->Enable(FALSE);
}

void ExtractFrame::OnUpdateSearchParameters(CCmdUI* pCmdUI)
{
    OnUpdateOpenLibrary(pCmdUI);
}

void ExtractFrame::OnSearchParameters()
{
    if (m_pDoc == nullptr || !isIdle() || m_pDoc->m_pSearchParams == nullptr)
        return;
    // The dialog edits a copy, so Cancel or a refused range leaves the searches' parameters as they were.
    ProcMethPDA& kept = *m_pDoc->m_pSearchParams;
    // UV and MS searches have separate parameters; any type other than UV edits the MS set.
    if (reviewlibraries::LibraryType(*m_pDoc) == Library::kUV) {
        SearchParam copy = kept.m_uvSearch;
        if (PDASpectrumMatchParamDlg(copy, this).Edit())
            kept.m_uvSearch = copy;
    } else {
        SearchParam copy = kept.m_msSearch;
        if (MSSpectrumMatchParamDlg(copy, this).Edit())
            kept.m_msSearch = copy;
    }
}

void ExtractFrame::OnUpdateLibraryItem(CCmdUI* pCmdUI)
{
    // Privileges play no part here: they decided which items the menu got, and OnLibraryItem tests
    // them again for adding and removing.
    pCmdUI->Enable(isIdle());
}
