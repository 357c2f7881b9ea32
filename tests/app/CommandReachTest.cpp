// Every command of every window of the program is on a menu, a bar, a key or a context menu a person
// can reach; every menu item offered does something; no menu gives one access key to two items. The menus
// are checked as a person sees them: after the mode switch that fixes their titles and with every popup's
// update handlers run.
#include "AppTestSupport.h"

#include <algorithm>
#include <app/MDIFrameWnd.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDialogBar.h>
#include <framework/ui/windows/CDocument.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CToolBar.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/ModalHook.h>
#include <functional>
#include <map>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <set>
#include <span>
#include <string>

namespace {

struct ShownItem
{
    UINT id;
    CString text;
    bool enabled;
    std::string path;
};

// The access key of an item's text: the letter after a single '&', lower case; 0 when none.
char accessKey(const CString& text)
{
    const std::string s(text.GetString());
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != '&')
            continue;
        if (s[i + 1] == '&') {
            ++i;
            continue;
        }
        return char(std::tolower(static_cast<unsigned char>(s[i + 1])));
    }
    return 0;
}

std::string plain(const CString& text)
{
    std::string s(text.GetString());
    s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
    const size_t tab = s.find('\t');
    return tab == std::string::npos ? s : s.substr(0, tab);
}

class CommandReachTest : public apptest::AppTest
{
protected:
    // Opens a popup as the menu bar does (its update handlers run), then its submenus, noting every item.
    void walk(CMenu& popup, UINT index, const std::string& path, std::vector<ShownItem>& items,
              std::vector<std::string>& clashes)
    {
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&popup), MAKELPARAM(WORD(index), 0));
        std::map<char, std::string> keys;
        // A separator parts two groups: never at an end, never two together (what removing items leaves).
        bool separatorLast = true;
        for (UINT pos = 0; pos < popup.GetMenuItemCount(); ++pos) {
            const UINT state = popup.GetMenuState(pos, MF_BYPOSITION);
            const UINT id = popup.GetMenuItemID(int(pos));
            const bool separator =
                state != UINT(-1) && popup.GetSubMenu(int(pos)) == nullptr && (state & MF_SEPARATOR) != 0;
            if (separator && separatorLast)
                clashes.push_back(path + ": a separator at the top or after another");
            if (separator && pos + 1 == popup.GetMenuItemCount())
                clashes.push_back(path + ": a separator at the bottom");
            separatorLast = separator;
            if (state == UINT(-1) || (id == 0 && popup.GetSubMenu(int(pos)) == nullptr))
                continue;
            const CString text = popup.GetMenuString(pos, MF_BYPOSITION);
            const std::string here = path + " > " + plain(text);
            if (const char key = accessKey(text)) {
                if (auto [at, fresh] = keys.emplace(key, here); !fresh)
                    clashes.push_back(at->second + " and " + here + " share '" + key + "'");
            }
            if (CMenu* sub = popup.GetSubMenu(int(pos))) {
                walk(*sub, pos, here, items, clashes);
                continue;
            }
            items.push_back({id, text, (state & (MF_GRAYED | MF_DISABLED)) == 0, here});
        }
    }

    // The menu bar of the main window as it shows now, every popup opened.
    std::vector<ShownItem> shownMenu(std::vector<std::string>& clashes)
    {
        std::vector<ShownItem> items;
        CMenu* bar = frame->GetMenu();
        if (bar == nullptr)
            return items;
        std::map<char, std::string> keys;
        for (UINT pos = 0; pos < bar->GetMenuItemCount(); ++pos) {
            CMenu* popup = bar->GetSubMenu(int(pos));
            if (popup == nullptr || bar->GetMenuState(pos, MF_BYPOSITION) == UINT(-1) ||
                bar->GetMenuItemID(int(pos)) == 0 && popup == nullptr)
                continue;
            const CString title = bar->GetMenuString(pos, MF_BYPOSITION);
            if (title.IsEmpty())
                continue; // the maximised child's system menu
            if (const char key = accessKey(title)) {
                if (auto [at, fresh] = keys.emplace(key, plain(title)); !fresh)
                    clashes.push_back("menu bar: " + at->second + " and " + plain(title) + " share '" + key +
                                      "'");
            }
            walk(*popup, pos, plain(title), items, clashes);
        }
        return items;
    }
};

void collectWindows(CWnd* root, std::vector<CWnd*>& out)
{
    for (CWnd* child = root->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        out.push_back(child);
        collectWindows(child, out);
    }
}

void addMenuItems(std::span<const kw::res::MenuItem> items, std::set<UINT>& out)
{
    for (const kw::res::MenuItem& item : items) {
        if (item.type == kw::res::MenuItem::Type::Command)
            out.insert(item.command);
        else if (item.type == kw::res::MenuItem::Type::Popup)
            addMenuItems(item.items, out);
    }
}

// Every command that some menu, context menu, bar or shortcut of the programs' resources carries.
std::set<UINT> carriedByResources()
{
    std::set<UINT> out;
    for (const kw::res::SubsystemTables* tables : Resources::subsystems()) {
        for (const kw::res::MenuResource& menu : tables->menus)
            addMenuItems(menu.items, out);
        for (const kw::res::ToolbarResource& bar : tables->toolbars)
            for (const kw::res::ToolbarButton& button : bar.buttons)
                out.insert(button.command);
        for (const kw::res::AcceleratorResource& keys : tables->accelerators)
            for (const kw::res::Accelerator& key : keys.entries)
                out.insert(key.command);
    }
    return out;
}

// The ids of handled ranges; a range of thousands is a catch-all of a framework class, not a list of
// commands a person picks.
std::set<UINT> expand(const std::vector<std::pair<UINT, UINT>>& ranges)
{
    std::set<UINT> ids;
    for (auto [first, last] : ranges)
        for (UINT id = first; id <= last && last - first < 2000; ++id)
            ids.insert(id);
    return ids;
}

// Commands that a window handles without any menu, bar or key of the resources carrying them, and why.
// The last group is still open: no menu carries them yet, and each is to get a place or go.
struct Exception
{
    UINT first;
    UINT last;
    const char* reason;
};
const std::vector<Exception> kDeliberatelyUnreached{
    {2340, 2370, "the Tools menu lists the laboratory's custom programs at run time, one command each"},
    {23042, 23051, "the Instrument Panels submenu lists the system's panels at run time"},
    {22746, 22785, "the review's Library menu lists the open libraries at run time, four commands each"},
    {20678, 20678, "the Cancel button of the copy progress box, which the table view owns"},
    {22048, 22049, "sent by the project's method table to open the method editor on a new method"},
    {23053, 23053, "sent by the project's method table to open the method editor on a new method"},
    {22287, 22287, "posted by the review document once its data is loaded"},
    {57617, 57619, "the recent-file entries the File menu gains at run time"},
    {23019, 23019, "posted to the main window by each review-side window once it is made"},
    {23054, 23054, "posted by the peak table to itself through the main window once a deletion is over"},
    {23279, 23279, "run by Next Injection when injections were acquired since the navigator was filled"},
    {57671, 57671, "the framework's help where no window gives a context"},
    {22713, 22714, "open: the review views' context menus that carry them come with the review's windows"},
    {22722, 22722, "open: the review views' context menus that carry them come with the review's windows"},
    {20626, 20626, "the distribution form's Apply button, which the form itself carries beside the count"},
    {57608, 57608, "open: no menu carries it yet"},
    {57666, 57666, "open: no menu carries it yet"},
    {5089, 5089, "the processing pane's method list offers it on the right click of a line"},
    {5099, 5099, "the processing pane's method list offers it on the right click of a line"},
    {21343, 21343, "the 3D plot offers it on its right-click menu, checked while profile scans are drawn"},
};

bool isException(UINT id)
{
    return std::any_of(kDeliberatelyUnreached.begin(), kDeliberatelyUnreached.end(),
                       [id](const Exception& e) { return e.first <= id && id <= e.last; });
}

TEST_F(CommandReachTest, EveryWindowCarriesItsCommandsGivesEachItemAKeyAndLeavesNoItemDead)
{
    AfxSetModalHook([](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal))
            box->Answer(box->GetButtons().back());
        else if (auto* dlg = dynamic_cast<CDialog*>(&modal))
            dlg->EndDialog(IDCANCEL);
    });
    LogOn();
    CreateShell();
    Deliver();
    struct Mode
    {
        const char* name;
        std::function<void()> enter;
    };
    const std::vector<Mode> modes{
        {"main", [] {}},
        {"review", [&] { app->m_pReviewTemplate->OpenDocumentFile(nullptr); }},
        {"project", [&] { frame->OnBrowseProject(); }},
        {"run samples", [&] { frame->ShowRunSamples(); }},
        {"report", [&] { frame->ShowReportWindow(); }},
        {"instrument editor", [&] { frame->ShowInstrumentEditor(); }},
        {"results", [&] { frame->SendMessage(WM_COMMAND, ID_RESULTS_WINDOW); }},
        {"processing method", [&] { frame->SendMessage(WM_COMMAND, ID_PROCESSING_METHOD_WINDOW); }},
        {"calibration", [&] { frame->SendMessage(WM_COMMAND, ID_CALIBRATION_WINDOW); }},
        {"method set", [&] { frame->SendMessage(WM_COMMAND, ID_METHOD_SET_WINDOW); }},
        {"pattern match", [&] { frame->SendMessage(WM_COMMAND, ID_PATTERN_MATCH_WINDOW); }},
        {"3D", [&] { frame->SendMessage(WM_COMMAND, ID_PLOT3D_WINDOW); }},
        {"mass analysis", [&] { frame->SendMessage(WM_COMMAND, ID_MASS_ANALYSIS_WINDOW); }},
    };
    std::set<UINT> everywhere = carriedByResources();
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        mode.enter();
        Deliver();
        std::vector<std::string> clashes;
        const std::vector<ShownItem> items = shownMenu(clashes);
        for (const std::string& clash : clashes)
            ADD_FAILURE() << clash;
        std::set<UINT> carried;
        for (const ShownItem& item : items) {
            carried.insert(item.id);
            AFX_CMDHANDLERINFO info;
            if (item.enabled)
                EXPECT_TRUE(frame->OnCmdMsg(item.id, CN_COMMAND, nullptr, &info))
                    << item.path << " is enabled and nothing acts on it";
        }
        CMDIChildWnd* child = frame->MDIGetActive();
        std::vector<CWnd*> windows;
        collectWindows(frame, windows);
        for (CWnd* w : windows) {
            if (auto* tb = dynamic_cast<CToolBar*>(w))
                for (int i = 0; i < tb->GetCount(); ++i)
                    carried.insert(tb->GetItemID(i));
            if (dynamic_cast<CDialogBar*>(w))
                for (CWnd* c = w->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
                    carried.insert(UINT(c->GetDlgCtrlID()));
        }
        for (const auto* table : {frame->GetAccelTable(), child ? child->GetAccelTable() : nullptr})
            if (table)
                for (const auto& e : table->entries)
                    carried.insert(e.command);
        // A window's own shortcut is the quick way to an item a person can find: a key alone is hidden.
        // The main window's table holds only the standard editing and pane keys every window shares.
        if (child != nullptr && child->GetAccelTable() != nullptr &&
            child->GetAccelTable() != frame->GetAccelTable())
            for (const auto& e : child->GetAccelTable()->entries)
                EXPECT_TRUE(std::any_of(items.begin(), items.end(),
                                        [&](const ShownItem& item) { return item.id == e.command; }))
                    << e.command << " has a shortcut of this window but no item on its menus";
        FolderLinks& links = frame->GetNavigationBar().GetLinks();
        for (int i = 0; i < links.GetSize(); ++i)
            carried.insert(UINT(links[i]->command));
        everywhere.insert(carried.begin(), carried.end());
        if (child == nullptr)
            continue;
        std::set<CCmdTarget*> targets{child};
        for (CWnd* w : windows)
            if (auto* view = dynamic_cast<CView*>(w); view && view->GetParentFrame() == child) {
                targets.insert(view);
                if (view->GetDocument())
                    targets.insert(view->GetDocument());
            }
        for (CCmdTarget* t : targets)
            for (UINT id : expand(t->GetHandledCommands()))
                EXPECT_TRUE(carried.count(id) || everywhere.count(id) || isException(id))
                    << id << " of " << t->GetRuntimeClass()->m_lpszClassName << " is on no menu, bar or key";
    }
    for (CCmdTarget* t : std::initializer_list<CCmdTarget*>{frame, app})
        for (UINT id : expand(t->GetHandledCommands()))
            EXPECT_TRUE(everywhere.count(id) || isException(id))
                << id << " of " << t->GetRuntimeClass()->m_lpszClassName << " is on no menu, bar or key";
}

} // namespace
