/*
 * Keeps the button names and the current index, and builds the whole bar anew from them after a
 * change. Adding, removing, selecting and refreshing all end in rebuild(), which looks up each
 * instrument's type and run state in the borrowed setups under the button's index, so names and
 * setups have to stay in the same order. A right click makes its button current, builds a menu
 * from that instrument's setup and passes the choice to RunMenuCommand(), which sends the owner
 * either a page selection or a plain command.
 */
#include "InstrumentToolbar.h"

#include "InstrumentKinds.h"
#include "InstrumentPicture.h"

#include <dialogs/MListInst.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CMenu.h>
#include <model/data/InstSetup.h>
#include <resources/Resources.h>
#include <resources/instmethods_ids.h>

IMPLEMENT_DYNAMIC(InstrumentToolbar, MToolBar)

namespace {

const CSize kButtonSize(62, 75);
// Has to match the size InstrumentPicture() draws. The larger button leaves room for the name
// below or beside the picture.
const CSize kImageSize(50, 50);

} // namespace

InstrumentToolbar::InstrumentToolbar() = default;
InstrumentToolbar::~InstrumentToolbar() = default;

BOOL InstrumentToolbar::CreateFor(CWnd* frame, UINT nID, const InstrumentBarTexts& texts, const InstSetups& setups)
{
    m_texts = texts;
    // Just the address is kept: the setups must outlive their use here or be replaced through
    // SetSetups().
    m_setups = &setups;
    EnableButtonMenus();
    if (!Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, nID))
        return FALSE;
    SetBarStyle(GetBarStyle() | CBRS_ALIGN_TOP | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS |
                CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    SetWindowText(Resources::string(m_texts.toolbarCaption));
    m_toolbarText = Resources::string(m_texts.toolbarText);
    SetImageSize(kImageSize);
    SetButtonSize(kButtonSize);
    SetOwner(frame);
    return TRUE;
}

CWnd* InstrumentToolbar::owner() const
{
    return GetOwner();
}

// An index without a setup counts as enabled, so a button whose setup is not there yet gets no red
// frame.
bool InstrumentToolbar::isEnabled(int index) const
{
    return m_setups == nullptr || index < 0 || index >= static_cast<int>(m_setups->size()) ||
           instrumentkind::TakesPart((*m_setups)[static_cast<std::size_t>(index)]);
}

CString InstrumentToolbar::ButtonName(int index) const
{
    return index >= 0 && index < ButtonCount() ? m_names[static_cast<std::size_t>(index)] : CString();
}

void InstrumentToolbar::rebuild()
{
    // Button i and its separator at 2i and 2i + 1.
    std::vector<UINT> ids;
    for (int i = 0; i < ButtonCount(); ++i) {
        ids.push_back(CommandOf(i));
        ids.push_back(ID_SEPARATOR);
    }
    // Each pass adds a new image for each button, so the old ones go first; otherwise the image
    // list would grow with every change.
    RemoveImages();
    SetButtons(ids.data(), static_cast<int>(ids.size()));
    for (int i = 0; i < ButtonCount(); ++i) {
        const int type = m_setups != nullptr && i < static_cast<int>(m_setups->size())
                             ? (*m_setups)[static_cast<std::size_t>(i)].GetType()
                             : 0;
        const int number = m_texts.toolbarPicture != nullptr ? m_texts.toolbarPicture(type) : type;
        const int image = AddImage(InstrumentPicture(number, ButtonName(i), !isEnabled(i), i == m_current));
        // Positions count the separators too: instrument 3 sits at position 6 and carries command
        // 997.
        SetButtonInfo(2 * i, CommandOf(i), TBBS_CHECKGROUP | (i == m_current ? TBBS_CHECKED : 0), image);
        SetButtonText(2 * i, ButtonName(i));
    }
    if (m_pDockSite != nullptr)
        m_pDockSite->RecalcLayout();
}

// The current button stays as it was; the caller makes the new one current through SetCurrent().
int InstrumentToolbar::AddButton(const CString& displayName)
{
    m_names.push_back(displayName);
    rebuild();
    return ButtonCount() - 1;
}

int InstrumentToolbar::RemoveButton(int index)
{
    if (index == -1)
        index = m_current;
    if (index < 0 || index >= ButtonCount())
        return -1;
    m_names.erase(m_names.begin() + index);
    // Of three buttons, removing 1 makes the new 1 current, removing 2 makes 1 current; removing
    // the only button gives -1, no current one. This holds even if another button was current
    // before.
    m_current = index < ButtonCount() ? index : index - 1;
    rebuild();
    return index;
}

void InstrumentToolbar::RemoveAllButtons()
{
    m_names.clear();
    m_current = -1;
    rebuild();
}

// An index outside the buttons becomes -1, which leaves no button checked.
void InstrumentToolbar::SetCurrent(int index)
{
    m_current = index >= 0 && index < ButtonCount() ? index : -1;
    rebuild();
}

void InstrumentToolbar::Refresh()
{
    rebuild();
}

CString InstrumentToolbar::GetButtonToolTip(int nIndex) const
{
    const UINT id = GetItemID(nIndex);
    // Instruments stand at the even positions, so position 4 is instrument 2; separators have no
    // tip.
    if (id == ID_SEPARATOR || nIndex < 0 || nIndex % 2 != 0)
        return CString();
    const int instrument = nIndex / 2;
    return Resources::string(m_texts.tipPrefix) +
           Resources::string(isEnabled(instrument) ? m_texts.tipEnabled : m_texts.tipDisabled);
}

// Reverses the numbering of the channel menu, which counts down: 19085 is position 2. The position
// is looked up in the current instrument's channels, so the menu's instrument must be the current
// one when this runs.
int InstrumentToolbar::ChannelOfCommand(UINT command) const
{
    if (command < kInstFirstChannelCommand || command > kInstLastChannelCommand || m_setups == nullptr ||
        m_current < 0 || m_current >= static_cast<int>(m_setups->size()))
        return -1;
    const std::vector<CString>& channels = (*m_setups)[static_cast<std::size_t>(m_current)].channels;
    const auto position = static_cast<std::size_t>(kInstLastChannelCommand - command);
    if (position >= channels.size())
        return -1;
    return ParseToolbarChannelIndex(channels[position], m_texts.channelWords);
}

void InstrumentToolbar::RunMenuCommand(UINT command)
{
    CWnd* target = owner();
    // 0 is what a menu closed without a choice returns.
    if (target == nullptr || command == 0)
        return;
    // Commands in the channel range end here even when no channel is found for them; the owner
    // does not get them as WM_COMMAND.
    if (command >= kInstFirstChannelCommand && command <= kInstLastChannelCommand) {
        const int channel = ChannelOfCommand(command);
        if (channel >= 0)
            target->SendMessage(kInstMessageSelectInstrumentPage, static_cast<WPARAM>(m_current),
                                static_cast<LPARAM>(channel));
        return;
    }
    target->SendMessage(WM_COMMAND, command, 0);
}

void InstrumentToolbar::OnButtonContextMenu(int nIndex, CPoint ptScreen)
{
    const int index = nIndex / 2;
    if (nIndex % 2 != 0 || index >= ButtonCount() || m_setups == nullptr ||
        index >= static_cast<int>(m_setups->size()))
        return;
    // The clicked instrument becomes current before the menu opens, because the channel commands
    // are resolved against m_current and the owner has to follow before it receives a command.
    if (index != m_current) {
        SetCurrent(index);
        if (CWnd* target = owner())
            target->SendMessage(kInstMessageToolbarCurrent, static_cast<WPARAM>(index), 0);
    }
    const InstSetup& setup = (*m_setups)[static_cast<std::size_t>(index)];
    CMenu menu;
    menu.CreatePopupMenu();
    if (!instrumentkind::IsAlwaysEnabled(setup)) {
        if (IsInstSetupEnabled(setup))
            menu.AppendMenu(MF_STRING, ID_INST_DISABLE, Resources::string(m_texts.disable));
        else
            menu.AppendMenu(MF_STRING, ID_INST_ENABLE, Resources::string(m_texts.enable));
    }
    // Declared outside the block below, since the submenu must still exist while TrackPopupMenu()
    // shows it.
    CMenu channels;
    if (!setup.channels.empty()) {
        channels.CreatePopupMenu();
        for (std::size_t i = 0; i < setup.channels.size(); ++i)
            channels.AppendMenu(MF_STRING, kInstLastChannelCommand - i, setup.channels[i]);
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(channels.GetSafeHmenu()),
                        Resources::string(m_texts.channelsSubmenu));
    }
    menu.AppendMenu(MF_STRING, ID_INST_DELETE, Resources::string(m_texts.remove));
    menu.AppendMenu(MF_STRING, ID_INST_NEW, Resources::string(m_texts.add));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_INST_SHOW_LIST, Resources::string(m_texts.instrumentList));
    menu.AppendMenu(MF_STRING, ID_INST_SHOW_CHANNELS, Resources::string(m_texts.channelList));
    // TPM_RETURNCMD hands the choice back instead of posting it, so channel items can be
    // translated before the owner hears of them.
    RunMenuCommand(static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                         ptScreen.x, ptScreen.y, this)));
}
