// The form in which one instrument method is edited instrument by instrument: a sheet per instrument with
// the pages of its type, and the sheets of the instrument list and the channel list. The view owns the
// method it edits; its document (an InstrumentEditorHost) gives it the system to build new methods for
// and hears when the method was stored.
#pragma once

#include <dialogs/CInstSheet.h>
#include <framework/ui/windows/CFormView.h>
#include <memory>
#include <model/data/InstMeth.h>
#include <vector>

class CPropertyPage;
class ChromSysConfig;
class InstConfig;
class InstrumentEditorHost;

class InstrumentEditorView : public CFormView
{
    DECLARE_DYNCREATE(InstrumentEditorView)
public:
    InstrumentEditorView();
    ~InstrumentEditorView() override;

    const InstMeth& Method() const { return m_method; }
    int CurrentInstrument() const { return m_current; }
    // The sheet on screen: an instrument's, the list sheet or the channel sheet; null before any.
    const CInstSheet* ShownSheet() const { return m_shown; }
    const CInstSheet* InstrumentSheet(int index) const;
    const CInstSheet& ListSheet() const { return m_listSheet; }
    const CInstSheet& ChannelSheet() const { return m_channelSheet; }

    // A copy of a stored method becomes the one edited; its first instrument is shown.
    void LoadMethod(const InstMeth& method);
    // A new untitled method with one instrument per instrument of the system (the host's when null).
    void BuildFromConfiguration(const ChromSysConfig* configuration);
    // No instruments; the instrument list shows.
    void ClearInstruments();

    // False (the page said why) when the page shown refuses its values: the person stays there.
    bool ValidateCurrent();
    void SelectInstrument(int index);
    bool ShowInstrumentListPage();
    bool ShowChannelListPage();
    // Shows instrument `index` at the page of its channel `channel`.
    void SelectInstrumentPage(int index, int channel);

    bool IsModified() const;
    void SetModified() { m_modified = true; }
    void ClearModified();
    bool IsUntitled() const;

    // Adds an instrument of `type` (`typeName`: the model of a proxy type), for `config`'s instrument when
    // given, as the setup at `index` (appended when `index` is the number of setups).
    bool AddInstrument(int type, const CString& typeName, std::size_t index, const InstConfig* config);

    // The commands of the instrument editor.
    void OnNewInstrument();
    bool CanSave() const;
    bool CanSaveAs() const;
    // Store the method; false when nothing was stored (said).
    bool SaveMethod();
    bool SaveMethodAs();
    // Asks whether to store a changed method before it is left; false when the person cancels.
    bool SaveModified();
    bool CanEnableInstrument(bool enable) const;
    // Takes instrument `index` out of the method, with its sheet; nothing is shown in its place. False
    // when there is no such instrument.
    bool RemoveInstrument(int index);
    // The name the instrument at `index` shows under.
    void NameInstrument(std::size_t index, const CString& name);
    // Whether the instrument list or the channel list is on screen.
    bool ShowsListPage() const { return m_shown != nullptr && (m_shown == &m_listSheet || m_shown == &m_channelSheet); }
    void EnableInstrument(bool enable);

protected:
    void OnInitialUpdate() override;
    void OnNewInstrumentCommand() { OnNewInstrument(); }
    void OnEnable() { EnableInstrument(true); }
    void OnDisable() { EnableInstrument(false); }
    void OnShowList() { ShowInstrumentListPage(); }
    void OnShowChannels() { ShowChannelListPage(); }
    void OnSaveAs() { SaveMethodAs(); }
    void OnUpdateEnable(CCmdUI* pCmdUI);
    void OnUpdateDisable(CCmdUI* pCmdUI);
    void OnUpdateSaveAs(CCmdUI* pCmdUI);
    LRESULT OnSelectInstrumentPage(WPARAM index, LPARAM channel);
    void OnSize(UINT nType, int cx, int cy) override;
    DECLARE_MESSAGE_MAP()

private:
    InstrumentEditorHost* host() const;
    void hideShown();
    void showSheet(CInstSheet& sheet, int page);
    bool makeSheet(CInstSheet& sheet);
    bool showListSheet(CInstSheet& sheet, std::unique_ptr<CPropertyPage> page);
    void placeSheet(CInstSheet& sheet) const;
    void instrumentsChanged();
    bool store(bool asNew);

    InstMeth m_method;
    std::vector<std::unique_ptr<CInstSheet>> m_sheets; // one per setup, in setup order
    CInstSheet m_listSheet;
    CInstSheet m_channelSheet;
    CInstSheet* m_shown = nullptr;
    int m_current = 0;
    bool m_modified = false;
    CString m_untitled;
};
