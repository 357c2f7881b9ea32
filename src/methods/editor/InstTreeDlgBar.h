// The instrument tree bar: the method's instruments under one root and their channels under another.
// Choosing an instrument shows its sheet, a channel its instrument's page of that channel, a root the
// instrument or channel list. A right click offers enabling or disabling an instrument, deleting it,
// adding one and the two list pages. The bar tells its owner window (the frame) what was chosen.
#pragma once

#include "InstrumentBarTexts.h"

#include <base/ui/MDialogBar.h>
#include <framework/ui/windows/CTreeCtrl.h>
#include <vector>

class InstSetup;
class InstSetups;
struct NMHDR;

// An instrument was chosen in the tree (wParam: its index).
inline constexpr UINT kInstMessageTreeInstrument = 3973;

class InstTreeDlgBar : public MDialogBar
{
    DECLARE_DYNAMIC(InstTreeDlgBar)
public:
    InstTreeDlgBar();
    ~InstTreeDlgBar() override;

    // Makes the bar, docked at the frame's left, for the method's setups (borrowed, in method order).
    BOOL CreateFor(CFrameWnd* frame, const InstrumentBarTexts& texts, const InstSetups& setups);
    void SetSetups(const InstSetups& setups) { m_setups = &setups; }
    CTreeCtrl* GetTree() const;

    // The item of the setup appended last.
    void AddInstrumentItem(const CString& displayName);
    // Removes instrument `index`'s item (-1: the selected one); the one behind, else the one before, else
    // the instrument root is selected next, without telling the owner (which chooses what it shows).
    void RemoveInstrumentItem(int index);
    void RemoveAllInstruments();
    // Chooses instrument `index`; with `notify` the owner hears of it as of a person's choice.
    void SelectInstrumentItem(int index, bool notify);
    // Chooses a root without telling the owner.
    void SelectInstrumentRoot();
    void SelectChannelRoot();
    // The channels of the enabled instruments under the channel root, anew.
    void AddAllChannels();
    // The labels of the instrument items again (an instrument was enabled or disabled).
    void RefreshLabels();

    int InstrumentCount() const;
    CString InstrumentLabel(int index) const;
    // Chooses `item` as a person would: the owner hears what it stands for.
    void ChooseItem(HTREEITEM item);
    HTREEITEM InstrumentRoot() const { return m_instrumentRoot; }
    HTREEITEM ChannelRoot() const { return m_channelRoot; }
    HTREEITEM InstrumentItem(int index) const;

protected:
    void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSize(UINT nType, int cx, int cy) override;
    DECLARE_MESSAGE_MAP()

private:
    CString labelOf(int index, const CString& name) const;
    void selectQuietly(HTREEITEM item);
    void reportChoice(HTREEITEM item);
    void showMenu(CPoint screen);
    const InstSetup* setupAt(int index) const;

    InstrumentBarTexts m_texts{};
    const InstSetups* m_setups = nullptr;
    std::vector<CString> m_names;
    HTREEITEM m_instrumentRoot = nullptr;
    HTREEITEM m_channelRoot = nullptr;
    bool m_quiet = false;
};
