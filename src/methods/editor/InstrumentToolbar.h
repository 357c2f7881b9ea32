// The instrument tool bar: one large picture button per instrument of the method edited, in method order.
// Button i carries command 1000 - i, so the frame knows the instrument from the command alone; exactly one
// button is checked, the current instrument's. An instrument left out of runs has its picture framed in
// red. A right click offers enabling or disabling it, its channels, deleting or adding an instrument and
// the two list pages. What the bar cannot do itself it asks of its owner window (the frame).
#pragma once

#include "InstrumentBarTexts.h"

#include <base/ui/MToolBar.h>
#include <vector>

class InstSetups;

// What the bar tells its owner.
inline constexpr UINT kInstMessageToolbarCurrent = 3972; // a right click made another button current
inline constexpr UINT kInstFirstButtonCommand = 1000;    // instrument i's button: 1000 - i
inline constexpr UINT kInstLastChannelCommand = 19087;   // channel menu item at position p: 19087 - p
inline constexpr UINT kInstFirstChannelCommand = 18587;

class InstrumentToolbar : public MToolBar
{
    DECLARE_DYNAMIC(InstrumentToolbar)
public:
    InstrumentToolbar();
    ~InstrumentToolbar() override;

    // Makes the bar with the program's texts; `setups` are the instruments the buttons stand for, in
    // button order (the method's own list, borrowed).
    BOOL CreateFor(CWnd* frame, UINT nID, const InstrumentBarTexts& texts, const InstSetups& setups);
    void SetSetups(const InstSetups& setups) { m_setups = &setups; }

    // The button of the instrument appended last to the setups; answers its index.
    int AddButton(const CString& displayName);
    // Removes instrument `index`'s button (-1: the current one); the buttons behind move up and take the
    // commands of their new places. The one behind becomes current, or the one before for the last.
    int RemoveButton(int index);
    void RemoveAllButtons();
    void SetCurrent(int index);
    int GetCurrent() const { return m_current; }
    int ButtonCount() const { return static_cast<int>(m_names.size()); }
    CString ButtonName(int index) const;
    static UINT CommandOf(int index) { return kInstFirstButtonCommand - static_cast<UINT>(index); }
    // The button's picture again (the instrument was enabled or disabled).
    void Refresh();
    // The status bar's text for the buttons.
    const CString& ToolbarText() const { return m_toolbarText; }

    CString GetButtonToolTip(int nIndex) const override;
    // The channel of the current instrument that channel menu item `command` stands for, as the number the
    // editor shows its page by; -1 outside the menu's range.
    int ChannelOfCommand(UINT command) const;
    // Runs a command of the bar's menu: the channel items show their channel, the rest go to the owner.
    void RunMenuCommand(UINT command);

protected:
    void OnButtonContextMenu(int nIndex, CPoint ptScreen) override;

private:
    CWnd* owner() const;
    bool isEnabled(int index) const;
    void rebuild();

    InstrumentBarTexts m_texts{};
    const InstSetups* m_setups = nullptr;
    std::vector<CString> m_names;
    int m_current = -1;
    CString m_toolbarText;
};
