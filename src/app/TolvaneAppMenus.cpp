// Menu pruning: after the review document has logged on to a project, the shared menus of the templates
// lose what the project's options and the edition do not offer, and gain the user's own programs.
#include "MDIFrameWnd.h"
#include "TolvaneApp.h"

#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <dialogs/CustomPrograms.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>

namespace {

// The range is checked first, so callers may pass -1 for an empty popup or a place just past the
// end. A separator has command id 0 and no submenu.
bool isSeparator(CMenu* popup, int position)
{
    return position >= 0 && position < static_cast<int>(popup->GetMenuItemCount()) &&
           popup->GetMenuItemID(position) == 0 && popup->GetSubMenu(position) == nullptr;
}

// The edits of one menu; each step acts only when it finds what it names. `last` is the popup searched
// last, which the trim step tidies.
class MenuEditor
{
public:
    // Holds borrowed menu pointers and is meant for one pass over one menu.
    explicit MenuEditor(CMenu* menu) : m_menu(menu) {}

    // Deletes the command from the popup that holds it; true when found.
    bool del(UINT command)
    {
        // The popup found is the top-level one, while the command may sit in a popup nested below
        // it; deleting by command reaches nested items too. A command that is not found leaves
        // m_last as it was, so a later trim works on the popup of the last command that was found.
        int position = 0;
        CMenu* popup = TolvaneApp::FindMenuItemPopup(m_menu, command, &position);
        if (popup == nullptr) {
            return false;
        }
        m_last = popup;
        return popup->DeleteMenu(command, MF_BYCOMMAND) != FALSE;
    }
    void del(std::initializer_list<UINT> commands)
    {
        for (UINT command : commands) {
            del(command);
        }
    }
    // The popup that holds the command becomes the one the position steps act on; false when none does.
    bool popupOf(UINT command)
    {
        // Unlike del, a miss clears m_last, which turns the delIn and position steps after it into
        // no-ops.
        m_last = TolvaneApp::FindMenuItemPopup(m_menu, command);
        return m_last != nullptr;
    }
    void delIn(std::initializer_list<UINT> commands)
    {
        for (UINT command : commands) {
            if (m_last != nullptr) {
                m_last->DeleteMenu(command, MF_BYCOMMAND);
            }
        }
    }
    void position(std::initializer_list<int> positions)
    {
        // Each deletion moves the following items up, so every number counts in the popup as the
        // earlier steps left it. Nothing checks what stands at the place, so the numbers must be
        // revised together with the menu resource. The lists guard these steps with popupOf on a
        // command they also delete; a second run over the same menu therefore finds nothing and
        // cuts no further items.
        for (int p : positions) {
            if (m_last != nullptr) {
                m_last->DeleteMenu(static_cast<UINT>(p), MF_BYPOSITION);
            }
        }
    }
    // Deletes the whole top-level popup that holds the command.
    void removePopupOf(UINT command)
    {
        int index = 0;
        if (TolvaneApp::FindMenuItemPopup(m_menu, command, nullptr) == nullptr) {
            return;
        }
        for (UINT i = 0; i < m_menu->GetMenuItemCount(); ++i) {
            CMenu* popup = m_menu->GetSubMenu(static_cast<int>(i));
            if (popup != nullptr && popup->FindPopupHolding(command) != nullptr) {
                index = static_cast<int>(i);
                m_menu->DeleteMenu(static_cast<UINT>(index), MF_BYPOSITION);
                // DeleteMenu destroys the popup along with its entry, so m_last must not keep
                // pointing to it. A trim that follows directly then does nothing.
                m_last = nullptr;
                return;
            }
        }
    }
    void trim() { TolvaneApp::RemoveRedundantSeparators(m_last); }
    void retitle() { TolvaneApp::RetitleProjectMenuItem(m_menu); }
    CMenu* last() const { return m_last; }
    CMenu* menu() const { return m_menu; }

private:
    CMenu* m_menu;
    CMenu* m_last = nullptr;
};

// For projects with neither option 1 nor option 5. Each group is tied to one command of its popup:
// if that command is absent, the rest of the group is left alone.
void listA(MenuEditor& e)
{
    e.del(22621);
    if (e.del(22627) && e.last() != nullptr) {
        // Taken after the deletion: with six items left, place 5 is examined, and it goes only if
        // it is a separator that now closes the popup.
        const int end = static_cast<int>(e.last()->GetMenuItemCount()) - 1;
        if (isSeparator(e.last(), end)) {
            e.last()->DeleteMenu(static_cast<UINT>(end), MF_BYPOSITION);
        }
    }
    e.del(22721);
    if (e.popupOf(22635)) {
        e.delIn({22635, 22636, 22733, 22902, 22894, 22882, 22943});
        e.position({4});
    }
    if (e.popupOf(22639)) {
        e.delIn({22639, 22640, 22655, 22656, 22657, 22658});
        // Counted after the commands above are gone. Once place 3 is removed, the two 14s take
        // what stood at 15 and 16.
        e.position({3, 14, 14});
    }
    if (e.popupOf(22562)) {
        e.delIn({22562});
        e.position({6});
    }
    e.removePopupOf(22613);
}

void listB(MenuEditor& e)
{
    if (e.popupOf(22711)) {
        e.delIn({22711});
        e.position({8});
    }
    e.del({22714, 23148, 23062});
}

void listC(MenuEditor& e)
{
    e.del({23061, 23063});
}

void listD(MenuEditor& e)
{
    if (e.popupOf(22594)) {
        e.delIn({22594, 22574});
        // After place 5 goes, the three 8s remove the neighbours that stood at 9, 10 and 11.
        e.position({5, 8, 8, 8});
    }
    if (e.popupOf(22655)) {
        e.delIn({22655, 22656});
        e.position({14});
    }
}

void listE(MenuEditor& e)
{
    if (e.popupOf(22635)) {
        e.delIn({22894, 22882});
    }
    if (e.popupOf(22710)) {
        e.delIn({22906, 22907, 22710});
        // The order matters: place 15 is counted with 22905 still in the popup, place 8 with it
        // gone.
        e.position({15});
        e.delIn({22905});
        e.position({8});
    }
}

// Deletes the command at its place in its popup; afterwards `after` decides on the neighbours.
void deleteAtPlace(MenuEditor& e, UINT command, const std::function<void(CMenu*, int)>& after)
{
    // FindMenuItemPopup answers the top-level popup, but the position belongs to the popup that
    // directly holds the command, possibly a nested one. The second lookup gets that holder, so
    // that position and popup match.
    int position = 0;
    CMenu* top = TolvaneApp::FindMenuItemPopup(e.menu(), command, &position);
    if (top == nullptr) {
        return;
    }
    CMenu* holder = top->FindPopupHolding(command, &position);
    if (holder == nullptr) {
        e.del(command);
        return;
    }
    holder->DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
    // The position now names the item that followed the deleted one, or equals the item count if
    // the command was last.
    after(holder, position);
}

void listF(MenuEditor& e, const std::function<bool(int)>& hasOption)
{
    e.del({23062, 23063});
    // If the command stood at 6, place 6 now holds its successor. That separator goes only when
    // options 3 and 4 are missing as well.
    deleteAtPlace(e, 23149, [&](CMenu* popup, int position) {
        if (!hasOption(4) && !hasOption(3) && isSeparator(popup, position)) {
            popup->DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
        }
    });
    // Handles a command that closed its popup: at place 9 of ten items, nine remain, position
    // equals count, and the separator at 8 would be left dangling at the end.
    deleteAtPlace(e, 22900, [](CMenu* popup, int position) {
        const int count = static_cast<int>(popup->GetMenuItemCount());
        if (position == count && isSeparator(popup, position - 1)) {
            popup->DeleteMenu(static_cast<UINT>(position - 1), MF_BYPOSITION);
        }
    });
}

void listG(MenuEditor& e, const std::function<bool(int)>& hasOption)
{
    e.del(22786);
    if (e.popupOf(22724)) {
        e.delIn({22724});
        // The place of the emptied group's separator; in the review's View menu that place holds the
        // Results item, which must stay.
        const int place = hasOption(1) || hasOption(5) ? 8 : 6;
        // Place 6 applies when options 1 and 5 are both missing, the same case in which PruneMenus
        // has already run listA.
        if (isSeparator(e.last(), place))
            e.position({place});
    }
    e.del({22729, 22737, 22738, 22743});
}

// The flag is set only for the processing-method menu, whose popup loses one more item. If option
// 3 is missing, listB has already removed 22714 and this list finds nothing to do.
void listH(MenuEditor& e, bool flag)
{
    if (e.popupOf(22714)) {
        e.delIn({22714});
        if (flag) {
            e.position({1});
        }
    }
}

void listI(MenuEditor& e, bool flag)
{
    e.del({22690, 22649, 22646});
    if (e.popupOf(22647)) {
        e.delIn({22647});
        if (flag) {
            e.position({0});
        }
    }
    const bool first = e.del(22643);
    // Looked up before 22644 is deleted, because afterwards no command would lead to this popup.
    // Place 5 is removed only when both commands were really there, and counts without them.
    CMenu* holder = TolvaneApp::FindMenuItemPopup(e.menu(), 22644);
    const bool second = e.del(22644);
    if (first && second && holder != nullptr) {
        holder->DeleteMenu(5, MF_BYPOSITION);
    }
}

void listJ(MenuEditor& e)
{
    e.del({15722, 15632, 15697, 15696});
    // Must come before the next deletions, which would move m_last to another popup. The same
    // holds for the trim between the two groups in listN and listO.
    e.trim();
    e.del({23000, 22891, 15574, 15575, 23020, 22952});
    e.retitle();
}

void listK(MenuEditor& e)
{
    e.del({23000, 4906});
    e.retitle();
}

void listL(MenuEditor& e)
{
    e.del({23000, 23029});
    e.retitle();
}

void listM(MenuEditor& e)
{
    e.removePopupOf(22613);
    e.del({23000, 22628, 22894, 22646, 22645});
    e.removePopupOf(22718);
    e.del(22901);
    // Removing the popup of 22718 clears m_last, so after that the trim has a popup to tidy only
    // if 22901 was found.
    e.trim();
    e.retitle();
}

void listN(MenuEditor& e)
{
    e.removePopupOf(23108);
    e.removePopupOf(57643);
    e.del({23094, 23095, 23096, 23098, 23099});
    e.trim();
    e.del({57600, 57603, 57604, 22925, 57609, 57606});
}

void listO(MenuEditor& e)
{
    e.del({23000, 22655, 22656, 22657, 22658});
    e.trim();
    e.del({22628, 22894, 22646, 22645});
    e.retitle();
}

void listP(MenuEditor& e)
{
    e.del({23000, 22628, 22894, 22646, 22645});
    e.del(22901);
    e.trim();
    e.retitle();
}

// Null for a template that was not created or has no shared menu; pruneEach skips such entries.
CMenu* menuOf(CDocTemplate* pTemplate)
{
    return pTemplate != nullptr ? pTemplate->GetSharedMenu() : nullptr;
}

void pruneEach(const std::vector<CMenu*>& menus, const std::function<void(MenuEditor&)>& list)
{
    for (CMenu* menu : menus) {
        if (menu != nullptr && menu->GetSafeHmenu() != nullptr) {
            // A fresh editor for each menu, so that no popup remembered from one menu is edited on
            // behalf of the next.
            MenuEditor editor(menu);
            list(editor);
        }
    }
}

} // namespace

// Searches the popups from left to right, including what is nested in them, and stops at the first
// hit; a command placed directly on the menu bar is not found. pPosition is written only on
// success and counts within the popup that directly holds the command, which need not be the one
// returned.
CMenu* TolvaneApp::FindMenuItemPopup(CMenu* menu, UINT command, int* pPosition)
{
    if (menu == nullptr) {
        return nullptr;
    }
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        CMenu* popup = menu->GetSubMenu(static_cast<int>(i));
        int position = 0;
        if (popup != nullptr && popup->FindPopupHolding(command, &position) != nullptr) {
            if (pPosition != nullptr) {
                *pPosition = position;
            }
            return popup;
        }
    }
    return nullptr;
}

void TolvaneApp::RemoveRedundantSeparators(CMenu* popup)
{
    if (popup != nullptr)
        popup->RemoveRedundantSeparators();
}

void TolvaneApp::RetitleProjectMenuItem(CMenu* menu)
{
    // GetMenuState answers -1 for a command the menu does not have. Only the text changes; the
    // command id stays, so the item keeps its handler.
    if (menu != nullptr && menu->GetMenuState(ID_BROWSE_PROJECT, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
        menu->ModifyMenu(ID_BROWSE_PROJECT, MF_BYCOMMAND | MF_STRING, ID_BROWSE_PROJECT,
                         Resources::string(IDS_MENU_BROWSE_PROJECT));
    }
}

std::vector<CMenu*> TolvaneApp::SevenReviewMenus() const
{
    return {menuOf(m_pReviewTemplate),      menuOf(m_pPlot3DTemplate),    menuOf(m_pResultsTemplate),
            menuOf(m_pCalibrationTemplate), menuOf(m_pMethodSetTemplate), menuOf(m_pProcessingMethodTemplate),
            menuOf(m_pPatternMatchTemplate)};
}

// Without a current project nothing is removed. The context pointer is borrowed and used only
// while PruneMenus runs.
void TolvaneApp::PruneMenusForOptions()
{
    const ProjectContext* context = ProjectContext::Current();
    if (context != nullptr) {
        PruneMenus([context](int option) { return context->HasOption(option); });
    }
}

// Edits the templates' shared menus in place and never puts an item back, so options gained later
// do not restore commands. The option lists run before the edition lists, and places counted in a
// later list assume the earlier cuts.
void TolvaneApp::PruneMenus(const std::function<bool(int option)>& hasOption)
{
    const bool o1 = hasOption(1);
    const bool o5 = hasOption(5);
    const std::vector<CMenu*> seven = SevenReviewMenus();
    CMenu* review = menuOf(m_pReviewTemplate);
    // Options 1 and 5 are judged together: with neither, all seven menus get listA; with only 5,
    // three menus get listD; with only 1, the review menu gets listE; with both, nothing is cut
    // here.
    if (!o1 && !o5) {
        pruneEach(seven, listA);
    }
    if (!o1 && o5) {
        pruneEach({review, menuOf(m_pPlot3DTemplate), menuOf(m_pResultsTemplate)}, listD);
    }
    if (o1 && !o5) {
        pruneEach({review}, listE);
    }
    if (!hasOption(3)) {
        pruneEach(seven, listB);
    }
    if (!hasOption(4)) {
        pruneEach(seven, listC);
    }
    if (!hasOption(11)) {
        pruneEach(seven, [&hasOption](MenuEditor& e) { listF(e, hasOption); });
    }
    if (!hasOption(13)) {
        // Not the usual seven: the pattern-match menu is left out and the mass-analysis menu is
        // added.
        pruneEach({review, menuOf(m_pPlot3DTemplate), menuOf(m_pResultsTemplate),
                   menuOf(m_pCalibrationTemplate), menuOf(m_pMethodSetTemplate),
                   menuOf(m_pProcessingMethodTemplate), menuOf(m_pMassAnalysisTemplate)},
                  [&hasOption](MenuEditor& e) { listG(e, hasOption); });
    }
    const bool edition = Environment::IsTolvane2();
    if (edition) {
        pruneEach({menuOf(m_pRunSamplesTemplate)}, listJ);
        pruneEach({menuOf(m_pInstrumentEditorTemplate)}, listK);
        pruneEach({menuOf(m_pProjectTemplate)}, listL);
        pruneEach({review}, listM);
        pruneEach({menuOf(m_pReportTemplate)}, listN);
        pruneEach({menuOf(m_pResultsTemplate)}, listO);
        pruneEach({menuOf(m_pPlot3DTemplate), menuOf(m_pMethodSetTemplate), menuOf(m_pCalibrationTemplate),
                   menuOf(m_pProcessingMethodTemplate)},
                  listP);
    }
    // Outside the edition test, so the pattern-match menu gets this list in either edition.
    pruneEach({menuOf(m_pPatternMatchTemplate)}, listO);
    if (o5 && !Environment::Value("Tools/SpectrumProgram").isValid()) {
        // Without the external spectrum program its two commands have nothing to start.
        pruneEach({review}, [](MenuEditor& e) { e.del({22906, 22907}); });
    }
    if (edition) {
        const struct
        {
            CDocTemplate* pTemplate;
            bool flag;
        } menus[] = {{m_pReviewTemplate, false},
                     {m_pProcessingMethodTemplate, true},
                     {m_pResultsTemplate, false},
                     {m_pCalibrationTemplate, false}};
        for (const auto& m : menus) {
            pruneEach({menuOf(m.pTemplate)}, [&](MenuEditor& e) {
                // Mode 1 and mode 0 each take away a different set of commands; with any other
                // mode these menus stay as they are.
                if (m_preferences.acquisitionMode == 1) {
                    listI(e, m.flag);
                } else if (m_preferences.acquisitionMode == 0) {
                    listH(e, m.flag);
                }
            });
        }
    }
    // Skipped while a project switch is having the method editor save; the pruning above and the
    // refresh below still run.
    if (!m_switchSave) {
        CustomPrograms::AddCustomMenu("Kestrawn",
                                      {review, menuOf(m_pInstrumentEditorTemplate),
                                       menuOf(m_pProjectTemplate), menuOf(m_pRunSamplesTemplate),
                                       menuOf(m_pProcessingMethodTemplate), menuOf(m_pCalibrationTemplate),
                                       menuOf(m_pResultsTemplate), menuOf(m_pMethodSetTemplate),
                                       menuOf(m_pPatternMatchTemplate), menuOf(m_pPlot3DTemplate),
                                       menuOf(m_pMassAnalysisTemplate), menuOf(m_pReportTemplate)});
    }
    // Comes last so that the refresh follows all edits, including the added programs.
    RefreshMainMenu();
}
