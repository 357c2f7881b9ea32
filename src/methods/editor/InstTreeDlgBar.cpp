/*
 * Keeps a tree of instruments and channels in step with the method's setups and turns a choice in
 * it into messages to the owner window. Instrument items are found by position, so setups, m_names
 * and the children of the instrument root must keep one order; channel items carry their setup's
 * index instead. A click, ChooseItem and the right-click menu all end in reportChoice, which sends
 * the owner a command or an instrument message. Changes made by the bar itself run with m_quiet
 * set, so OnSelChanged ignores them. CreateFor comes first, as it makes the two roots; then each
 * setup gets its AddInstrumentItem, and AddAllChannels fills the channels.
 */
#include "InstTreeDlgBar.h"

#include "InstrumentKinds.h"

#include <base/ui/MImageList.h>
#include <dialogs/MListInst.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/Input.h>
#include <model/data/InstSetup.h>
#include <resources/Resources.h>
#include <resources/instmethods_ids.h>

IMPLEMENT_DYNAMIC(InstTreeDlgBar, MDialogBar)

BEGIN_MESSAGE_MAP(InstTreeDlgBar, MDialogBar)
ON_NOTIFY(TVN_SELCHANGED, IDC_INST_TREE, &InstTreeDlgBar::OnSelChanged)
ON_NOTIFY(NM_RCLICK, IDC_INST_TREE, &InstTreeDlgBar::OnRightClick)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The roots' pictures in the shared instrument pictures.
constexpr int kInstrumentRootPicture = 1;
constexpr int kChannelRootPicture = 0;
// Channel items carry their instrument's index plus one: the roots carry 0.
DWORD_PTR channelData(std::size_t instrument)
{
    // The setup at index 2 is stored as 3, and reportChoice takes the one off again.
    return static_cast<DWORD_PTR>(instrument + 1);
}

} // namespace

InstTreeDlgBar::InstTreeDlgBar() = default;
InstTreeDlgBar::~InstTreeDlgBar() = default;

// Only the two roots are made here; the caller adds the instruments and channels afterwards. The
// setups are kept by pointer, so they must outlive the bar's use of them or be replaced through
// SetSetups.
BOOL InstTreeDlgBar::CreateFor(CFrameWnd* frame, const InstrumentBarTexts& texts, const InstSetups& setups)
{
    m_texts = texts;
    m_setups = &setups;
    if (!Create(frame, IDD_INST_TREE_BAR, CBRS_LEFT | CBRS_BORDER_RIGHT | CBRS_SIZE_DYNAMIC, IDD_INST_TREE_BAR))
        return FALSE;
    // reportChoice and showMenu send to GetOwner(), so this is what directs their messages to the
    // frame.
    SetOwner(frame);
    SetWindowText(Resources::string(m_texts.treeCaption));
    SetResizable(TRUE);
    CTreeCtrl* tree = GetTree();
    if (tree == nullptr)
        return FALSE;
    tree->SetImageList(MImageList::GetList(MImageList::Instruments), TVSIL_NORMAL);
    m_instrumentRoot = tree->InsertItem(Resources::string(m_texts.instrumentsRoot), kInstrumentRootPicture,
                                        kInstrumentRootPicture);
    m_channelRoot =
        tree->InsertItem(Resources::string(m_texts.channelsRoot), kChannelRootPicture, kChannelRootPicture);
    tree->SetItemData(m_instrumentRoot, 0);
    tree->SetItemData(m_channelRoot, 0);
    return TRUE;
}

CTreeCtrl* InstTreeDlgBar::GetTree() const
{
    return dynamic_cast<CTreeCtrl*>(GetDlgItem(IDC_INST_TREE));
}

void InstTreeDlgBar::OnSize(UINT nType, int cx, int cy)
{
    MDialogBar::OnSize(nType, cx, cy);
    // The tree keeps its place and width and takes the bar's height.
    if (CTreeCtrl* tree = GetTree()) {
        // The tree's left and top margins are repeated at the right and bottom: a tree at (4, 4)
        // in a bar of 200 by 300 becomes 192 by 292. The lower bound of 0 keeps a very small bar
        // from giving a negative size.
        CRect rect;
        tree->GetWindowRect(&rect);
        ScreenToClient(&rect);
        tree->MoveWindow(rect.left, rect.top, std::max(cx - 2 * rect.left, 0), std::max(cy - 2 * rect.top, 0));
    }
}

// Null for an index outside the setups, which callers rely on: showMenu passes -1 when the click
// hit no instrument.
const InstSetup* InstTreeDlgBar::setupAt(int index) const
{
    return m_setups != nullptr && index >= 0 && index < static_cast<int>(m_setups->size())
               ? &(*m_setups)[static_cast<std::size_t>(index)]
               : nullptr;
}

// An index without a setup gets the enabled suffix. The suffix is joined on here, while m_names
// keeps the bare name, so RefreshLabels can exchange it.
CString InstTreeDlgBar::labelOf(int index, const CString& name) const
{
    const InstSetup* setup = setupAt(index);
    const bool takesPart = setup == nullptr || instrumentkind::TakesPart(*setup);
    return name + " " + Resources::string(takesPart ? m_texts.enabledSuffix : m_texts.disabledSuffix);
}

// Counts the names added to the bar, not the setups: between appending a setup and calling
// AddInstrumentItem the two differ by one.
int InstTreeDlgBar::InstrumentCount() const
{
    return static_cast<int>(m_names.size());
}

// Walks the siblings from the root's first child, so a negative index or one past the last item
// gives null.
HTREEITEM InstTreeDlgBar::InstrumentItem(int index) const
{
    const CTreeCtrl* tree = GetTree();
    if (tree == nullptr || m_instrumentRoot == nullptr || index < 0)
        return nullptr;
    HTREEITEM item = tree->GetChildItem(m_instrumentRoot);
    for (int i = 0; item != nullptr && i < index; ++i)
        item = tree->GetNextSiblingItem(item);
    return item;
}

CString InstTreeDlgBar::InstrumentLabel(int index) const
{
    const HTREEITEM item = InstrumentItem(index);
    return item != nullptr ? GetTree()->GetItemText(item) : CString();
}

// The new item's index is the number of names so far, and its picture and suffix come from the
// setup at that index. The setup must therefore be in the list before this is called.
void InstTreeDlgBar::AddInstrumentItem(const CString& displayName)
{
    CTreeCtrl* tree = GetTree();
    if (tree == nullptr)
        return;
    const int index = InstrumentCount();
    m_names.push_back(displayName);
    const InstSetup* setup = setupAt(index);
    const int picture = MImageList::GetInstImage(setup != nullptr ? setup->GetType() : 0);
    const HTREEITEM item =
        tree->InsertItem(labelOf(index, displayName), picture, picture, m_instrumentRoot, TVI_LAST);
    tree->SetItemData(item, 0);
    tree->Expand(m_instrumentRoot, TVE_EXPAND);
}

void InstTreeDlgBar::RefreshLabels()
{
    CTreeCtrl* tree = GetTree();
    for (int i = 0; tree != nullptr && i < InstrumentCount(); ++i)
        if (const HTREEITEM item = InstrumentItem(i))
            tree->SetItemText(item, labelOf(i, m_names[static_cast<std::size_t>(i)]));
}

// The flag is plainly cleared at the end, not restored to its former value. A caller that needs
// quiet for later steps has to set it again after this call.
void InstTreeDlgBar::selectQuietly(HTREEITEM item)
{
    CTreeCtrl* tree = GetTree();
    if (tree == nullptr || item == nullptr)
        return;
    m_quiet = true;
    tree->SelectItem(item);
    m_quiet = false;
}

// Channel items are left alone here. They carry setup indices, which shift when a setup is
// removed, so AddAllChannels has to follow.
void InstTreeDlgBar::RemoveInstrumentItem(int index)
{
    CTreeCtrl* tree = GetTree();
    if (tree == nullptr)
        return;
    if (index == -1) {
        // Compares each instrument item with the selected one. With a root or a channel selected
        // none matches, index stays -1, and the null item below ends the call with nothing
        // removed.
        const HTREEITEM selected = tree->GetSelectedItem();
        index = -1;
        for (int i = 0; i < InstrumentCount(); ++i)
            if (InstrumentItem(i) == selected)
                index = i;
    }
    const HTREEITEM item = InstrumentItem(index);
    if (item == nullptr)
        return;
    HTREEITEM next = tree->GetNextSiblingItem(item);
    if (next == nullptr)
        next = tree->GetPrevSiblingItem(item);
    if (next == nullptr)
        next = m_instrumentRoot;
    // The selection moves away before the item is deleted, so the control need not pick a
    // successor itself. The deletion still runs quietly, and selectQuietly has just cleared the
    // flag, hence setting it again.
    selectQuietly(next);
    m_quiet = true;
    tree->DeleteItem(item);
    m_quiet = false;
    m_names.erase(m_names.begin() + index);
}

void InstTreeDlgBar::RemoveAllInstruments()
{
    CTreeCtrl* tree = GetTree();
    if (tree == nullptr)
        return;
    // With the root selected first, no deletion below takes away the selected item and moves the
    // selection through the remaining ones.
    selectQuietly(m_instrumentRoot);
    m_quiet = true;
    while (const HTREEITEM child = tree->GetChildItem(m_instrumentRoot))
        tree->DeleteItem(child);
    m_quiet = false;
    m_names.clear();
}

// With `notify` the choice goes through ChooseItem, which reports even an item that is already
// selected.
void InstTreeDlgBar::SelectInstrumentItem(int index, bool notify)
{
    const HTREEITEM item = InstrumentItem(index);
    if (item == nullptr)
        return;
    if (notify)
        ChooseItem(item);
    else
        selectQuietly(item);
}

void InstTreeDlgBar::SelectInstrumentRoot()
{
    selectQuietly(m_instrumentRoot);
}

void InstTreeDlgBar::SelectChannelRoot()
{
    selectQuietly(m_channelRoot);
}

void InstTreeDlgBar::AddAllChannels()
{
    CTreeCtrl* tree = GetTree();
    if (tree == nullptr || m_setups == nullptr)
        return;
    // Every channel item is about to be deleted, so a selected one hands the selection to its
    // root. A selection elsewhere in the tree stays as it is.
    if (HTREEITEM selected = tree->GetSelectedItem(); selected != nullptr && tree->GetParentItem(selected) == m_channelRoot)
        selectQuietly(m_channelRoot);
    m_quiet = true;
    while (const HTREEITEM child = tree->GetChildItem(m_channelRoot))
        tree->DeleteItem(child);
    m_quiet = false;
    for (std::size_t i = 0; i < m_setups->size(); ++i) {
        const InstSetup& setup = (*m_setups)[i];
        // Only instruments that take part in runs give channels; a plug-in's only once it has settings.
        if (!IsInstSetupEnabled(setup))
            continue;
        const int picture = MImageList::GetInstImage(setup.GetType());
        for (const CString& channel : setup.channels) {
            const HTREEITEM item = tree->InsertItem(channel, picture, picture, m_channelRoot, TVI_LAST);
            // The index counts all setups, also those skipped above: with setups 0 and 2 enabled
            // and 1 disabled, the channel items carry 1 and 3.
            tree->SetItemData(item, channelData(i));
        }
    }
    tree->Expand(m_channelRoot, TVE_EXPAND);
    Invalidate();
}

// Selecting the item that is already selected brings no change notification, so that case is
// reported directly; otherwise OnSelChanged does it. Reporting in both places would tell the owner
// twice.
void InstTreeDlgBar::ChooseItem(HTREEITEM item)
{
    CTreeCtrl* tree = GetTree();
    if (tree == nullptr || item == nullptr)
        return;
    if (tree->GetSelectedItem() == item) {
        reportChoice(item);
        return;
    }
    tree->SelectItem(item); // reported by the selection's notification
}

void InstTreeDlgBar::OnSelChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (m_quiet)
        return;
    if (const CTreeCtrl* tree = GetTree())
        reportChoice(tree->GetSelectedItem());
}

// Tells the owner what `item` stands for: a root becomes a menu command, a channel two messages,
// an instrument one. SendMessage returns only after the owner has handled it, so the owner may
// already have changed the tree by then.
void InstTreeDlgBar::reportChoice(HTREEITEM item)
{
    CTreeCtrl* tree = GetTree();
    CWnd* owner = GetOwner();
    if (tree == nullptr || owner == nullptr || item == nullptr)
        return;
    if (item == m_instrumentRoot) {
        owner->SendMessage(WM_COMMAND, ID_INST_SHOW_LIST, 0);
        return;
    }
    if (item == m_channelRoot) {
        owner->SendMessage(WM_COMMAND, ID_INST_SHOW_CHANNELS, 0);
        return;
    }
    const HTREEITEM parent = tree->GetParentItem(item);
    if (parent == m_channelRoot) {
        // Both numbers are read before anything is sent, while the item is sure to exist. A
        // channel "Ch3" whose item carries 2 gives instrument 1 and channel 2. As the selection
        // then moves on to the instrument, clicking the same channel again is a new selection and
        // is reported again.
        const int instrument = static_cast<int>(tree->GetItemData(item)) - 1;
        const int channel = ParseChannelIndex(tree->GetItemText(item), m_texts.channelWords);
        // The instrument first, as if chosen, then its page of the channel.
        selectQuietly(InstrumentItem(instrument));
        owner->SendMessage(kInstMessageTreeInstrument, static_cast<WPARAM>(instrument), 0);
        owner->SendMessage(kInstMessageSelectInstrumentPage, static_cast<WPARAM>(instrument),
                           static_cast<LPARAM>(channel));
        return;
    }
    // Instrument items carry 0 like the roots, so the index is found by comparing positions.
    for (int i = 0; i < InstrumentCount(); ++i)
        if (InstrumentItem(i) == item)
            owner->SendMessage(kInstMessageTreeInstrument, static_cast<WPARAM>(i), 0);
}

// A result of 1 tells the control that the click is dealt with and its default handling is not
// wanted.
void InstTreeDlgBar::OnRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 1;
    CPoint screen;
    GetCursorPos(&screen);
    showMenu(screen);
}

// Takes screen coordinates, as TrackPopupMenu needs them; the hit test works on a copy converted
// to the tree's own.
void InstTreeDlgBar::showMenu(CPoint screen)
{
    CTreeCtrl* tree = GetTree();
    if (tree == nullptr)
        return;
    CPoint point = screen;
    tree->ScreenToClient(&point);
    const HTREEITEM hit = tree->HitTest(point);
    CMenu menu;
    menu.CreatePopupMenu();
    if (hit != nullptr) {
        // The item is chosen before the menu opens, so the owner already has that instrument as
        // its current one when an enable, disable or delete command arrives.
        ChooseItem(hit);
        int index = -1;
        for (int i = 0; i < InstrumentCount(); ++i)
            if (InstrumentItem(i) == hit)
                index = i;
        // A channel or root leaves index at -1, so its menu has only the general entries below. An
        // instrument that is always enabled gets the delete entry without enable or disable.
        if (const InstSetup* setup = setupAt(index)) {
            if (!instrumentkind::IsAlwaysEnabled(*setup)) {
                if (IsInstSetupEnabled(*setup))
                    menu.AppendMenu(MF_STRING, ID_INST_DISABLE, Resources::string(m_texts.disable));
                else
                    menu.AppendMenu(MF_STRING, ID_INST_ENABLE, Resources::string(m_texts.enable));
            }
            menu.AppendMenu(MF_STRING, ID_INST_DELETE, Resources::string(m_texts.remove));
        }
    }
    menu.AppendMenu(MF_STRING, ID_INST_NEW, Resources::string(m_texts.add));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_INST_SHOW_LIST, Resources::string(m_texts.instrumentList));
    menu.AppendMenu(MF_STRING, ID_INST_SHOW_CHANNELS, Resources::string(m_texts.channelList));
    // With TPM_RETURNCMD the menu returns the chosen command instead of posting it to the bar, and
    // 0 when it is dismissed. The command is then passed on to the owner.
    const UINT command = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, this));
    if (command != 0)
        if (CWnd* owner = GetOwner())
            owner->SendMessage(WM_COMMAND, command, 0);
}
