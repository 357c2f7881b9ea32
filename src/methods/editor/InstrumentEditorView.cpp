/*
 * Edits one instrument method through property sheets, of which one at a time fills the view.
 * m_sheets runs parallel to m_method.setups, so sheet i belongs to setup i, and m_shown points at
 * one of these sheets, at the list or channel sheet, or at nothing. Loading or building a method
 * clears the old sheets, adds one per instrument and selects the first. Changing what is shown
 * goes through hideShown and then showSheet, which creates a sheet's window when it is first
 * needed. The document is reached through host() and may be absent.
 */
#include "InstrumentEditorView.h"

#include "InstrumentEditorHost.h"

#include <dialogs/MLChanPge.h>
#include <dialogs/MListInst.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDocument.h>
#include <framework/ui/windows/CPropertyPage.h>
#include <instruments/InstrumentCatalogue.h>
#include <model/data/acquisition/InstConfig.h>
#include <resources/Resources.h>
#include <resources/instmethods_ids.h>

IMPLEMENT_DYNCREATE(InstrumentEditorView, CFormView)

BEGIN_MESSAGE_MAP(InstrumentEditorView, CFormView)
ON_MESSAGE(kInstMessageSelectInstrumentPage, &InstrumentEditorView::OnSelectInstrumentPage)
ON_WM_SIZE()
ON_COMMAND(ID_INST_NEW, &InstrumentEditorView::OnNewInstrumentCommand)
ON_COMMAND(ID_INST_ENABLE, &InstrumentEditorView::OnEnable)
ON_COMMAND(ID_INST_DISABLE, &InstrumentEditorView::OnDisable)
ON_COMMAND(ID_INST_SHOW_LIST, &InstrumentEditorView::OnShowList)
ON_COMMAND(ID_INST_SHOW_CHANNELS, &InstrumentEditorView::OnShowChannels)
ON_COMMAND(ID_METHOD_EDITOR_SAVE_AS, &InstrumentEditorView::OnSaveAs)
ON_UPDATE_COMMAND_UI(ID_INST_ENABLE, &InstrumentEditorView::OnUpdateEnable)
ON_UPDATE_COMMAND_UI(ID_INST_DISABLE, &InstrumentEditorView::OnUpdateDisable)
ON_UPDATE_COMMAND_UI(ID_METHOD_EDITOR_SAVE_AS, &InstrumentEditorView::OnUpdateSaveAs)
END_MESSAGE_MAP()

namespace {

// The name of every new instrument method.
constexpr UINT kInstUntitledName = 22592;

} // namespace

// The untitled text is kept as well as set as the name, because IsUntitled recognises a new method
// by comparing the two.
InstrumentEditorView::InstrumentEditorView()
    : CFormView(IDD_INSTRUMENT_EDITOR_VIEW), m_untitled(Resources::string(kw::res::StringId(kInstUntitledName)))
{
    m_method.SetName(m_untitled);
}

InstrumentEditorView::~InstrumentEditorView() = default;

// A cast across to the interface the document class may also implement; null when there is no
// document or it is not a host, so callers test the result.
InstrumentEditorHost* InstrumentEditorView::host() const
{
    return dynamic_cast<InstrumentEditorHost*>(GetDocument());
}

const CInstSheet* InstrumentEditorView::InstrumentSheet(int index) const
{
    return index >= 0 && index < static_cast<int>(m_sheets.size()) ? m_sheets[static_cast<std::size_t>(index)].get()
                                                                     : nullptr;
}

void InstrumentEditorView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CWnd* placeholder = GetDlgItem(IDC_INST_PLACEHOLDER))
        placeholder->ShowWindow(SW_HIDE);
    if (m_method.setups.empty())
        ShowInstrumentListPage();
}

// The sheet fills the client area, and its page keeps its corner. The page's left margin is
// repeated at the right and bottom: a page at (8, 30) in a client area of 400 by 300 becomes 384
// wide and 262 high.
void InstrumentEditorView::placeSheet(CInstSheet& sheet) const
{
    CRect client;
    GetClientRect(&client);
    sheet.MoveWindow(0, 0, client.Width(), client.Height());
    if (CPropertyPage* page = sheet.GetActivePage()) {
        CRect pageRect;
        page->GetWindowRect(&pageRect);
        sheet.ScreenToClient(&pageRect);
        page->MoveWindow(pageRect.left, pageRect.top, std::max(client.Width() - 2 * pageRect.left, 0),
                         std::max(client.Height() - pageRect.top - pageRect.left, 0));
    }
}

void InstrumentEditorView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    if (m_shown != nullptr && m_shown->m_hWnd != nullptr)
        placeSheet(*m_shown);
}

// True when the sheet has a window afterwards. Before the view has its own window there is no
// parent to create it in, and the answer is false. The style lacks WS_VISIBLE, so the sheet stays
// hidden until showSheet has placed it.
bool InstrumentEditorView::makeSheet(CInstSheet& sheet)
{
    if (m_hWnd == nullptr || sheet.m_hWnd != nullptr)
        return sheet.m_hWnd != nullptr;
    return sheet.Create(this, WS_CHILD) != FALSE;
}

// Remembers the page so that SelectInstrument can return to it. Nothing is validated here; callers
// that must respect a refused page ask ValidateCurrent first.
void InstrumentEditorView::hideShown()
{
    if (m_shown != nullptr && m_shown->m_hWnd != nullptr) {
        m_shown->RememberPage();
        m_shown->ShowWindow(SW_HIDE);
    }
    m_shown = nullptr;
}

void InstrumentEditorView::showSheet(CInstSheet& sheet, int page)
{
    if (!makeSheet(sheet))
        return;
    m_shown = &sheet;
    // A sheet can be without pages, as for a stored type the catalogue does not know; it is then
    // shown empty. Otherwise UpdateData(FALSE) refills the controls from the page's values.
    if (sheet.GetPageCount() > 0) {
        if (sheet.GetActiveIndex() != page)
            sheet.SetActivePage(page);
        if (CPropertyPage* active = sheet.GetActivePage())
            active->UpdateData(FALSE);
    }
    placeSheet(sheet);
    sheet.ShowWindow(SW_SHOW);
}

bool InstrumentEditorView::AddInstrument(int type, const CString& typeName, std::size_t index,
                                         const InstConfig* config)
{
    // Instruments of one type are numbered in method order.
    int number = 1;
    // With types A, B, A the setup at index 2 gets number 2, since one earlier setup shares its
    // type.
    for (std::size_t i = 0; i < std::min(index, m_method.setups.size()); ++i)
        if (m_method.setups[i].GetType() == type)
            ++number;
    auto sheet = std::make_unique<CInstSheet>();
    const bool known = sheet->GetInstrumentSheet(type, typeName, m_method.setups, index, config, number);
    if (index >= m_method.setups.size())
        return false; // a type the catalogue lacks: nothing was added
    // A stored instrument of a type the catalogue no longer knows keeps its place, without pages.
    m_sheets.push_back(std::move(sheet));
    return known;
}

// The order matters: m_shown may point into m_sheets, so it is dropped before the sheets are
// destroyed, and the setups are emptied before the list page is made from the method.
void InstrumentEditorView::ClearInstruments()
{
    hideShown();
    m_sheets.clear();
    m_method.setups.clear();
    m_current = 0;
    ShowInstrumentListPage();
    Invalidate();
}

void InstrumentEditorView::LoadMethod(const InstMeth& method)
{
    ClearInstruments();
    m_method = method;
    // The setups are already in the copied method, so each index exists and AddInstrument only
    // makes the sheet for it. Without setups, the list page shown by ClearInstruments stays.
    for (std::size_t i = 0; i < m_method.setups.size(); ++i)
        AddInstrument(m_method.setups[i].GetType(), m_method.setups[i].model, i, nullptr);
    ClearModified();
    if (!m_sheets.empty())
        SelectInstrument(0);
}

void InstrumentEditorView::BuildFromConfiguration(const ChromSysConfig* configuration)
{
    if (configuration == nullptr && host() != nullptr)
        configuration = host()->EditorSystemConfiguration();
    ClearInstruments();
    m_method = InstMeth();
    m_method.SetName(m_untitled);
    // Passing the current number of setups appends. An instrument whose type is not known adds
    // nothing, so the next one gets the same index and no gap arises. With neither configuration
    // nor host the method stays empty.
    if (configuration != nullptr)
        for (const InstConfig& instrument : configuration->instruments)
            AddInstrument(instrument.type, instrument.model, m_method.setups.size(), &instrument);
    ClearModified();
    if (!m_sheets.empty())
        SelectInstrument(0);
}

bool InstrumentEditorView::ValidateCurrent()
{
    if (m_shown == nullptr || m_shown->m_hWnd == nullptr)
        return true;
    // UpdateData(TRUE) moves the controls' contents into the page's values and gives FALSE when
    // one is refused. With no sheet or page on screen there is nothing to refuse.
    CPropertyPage* page = m_shown->GetActivePage();
    return page == nullptr || page->UpdateData(TRUE) != FALSE;
}

void InstrumentEditorView::SelectInstrument(int index)
{
    if (m_sheets.empty()) {
        ShowInstrumentListPage();
        return;
    }
    // An index out of range is brought to the nearest sheet: of three sheets, 5 gives the last and
    // -1 the first.
    index = std::clamp(index, 0, static_cast<int>(m_sheets.size()) - 1);
    CInstSheet& sheet = *m_sheets[static_cast<std::size_t>(index)];
    if (m_shown != &sheet)
        hideShown();
    m_current = index;
    showSheet(sheet, std::max(sheet.RememberedPage(), 0));
}

void InstrumentEditorView::SelectInstrumentPage(int index, int channel)
{
    if (const CInstSheet* sheet = InstrumentSheet(index)) {
        if (!ValidateCurrent())
            return;
        // A negative page number, for a channel without a page, becomes the first page below.
        const int page = sheet->PageOfChannel(channel);
        hideShown();
        m_current = index;
        showSheet(*m_sheets[static_cast<std::size_t>(index)], std::max(page, 0));
    }
}

LRESULT InstrumentEditorView::OnSelectInstrumentPage(WPARAM index, LPARAM channel)
{
    SelectInstrumentPage(static_cast<int>(index), static_cast<int>(channel));
    return 0;
}

bool InstrumentEditorView::ShowInstrumentListPage()
{
    return showListSheet(m_listSheet, std::make_unique<MListInst>(m_method));
}

bool InstrumentEditorView::ShowChannelListPage()
{
    return showListSheet(m_channelSheet, std::make_unique<MLChanPge>(m_method));
}

// Returns false and leaves the screen as it is when the current page refuses its values; the page
// handed in is then freed with its pointer. m_current is not changed by showing a list.
bool InstrumentEditorView::showListSheet(CInstSheet& sheet, std::unique_ptr<CPropertyPage> page)
{
    if (!ValidateCurrent())
        return false;
    hideShown();
    // Made anew each time, so it lists the instruments as they are now.
    sheet.RemoveOwnedPages();
    // The old window is destroyed so that showSheet creates one with the new page. hideShown has
    // to come before this, as the sheet on screen may be this very one.
    if (sheet.m_hWnd != nullptr)
        sheet.DestroyWindow();
    sheet.AddOwnedPage(std::move(page));
    showSheet(sheet, 0);
    return true;
}

// Changes are noted in two places, the view's own flag and the pages of the instrument sheets;
// ClearModified resets both.
bool InstrumentEditorView::IsModified() const
{
    if (m_modified)
        return true;
    return std::any_of(m_sheets.begin(), m_sheets.end(), [](const auto& sheet) { return sheet->AnyPageModified(); });
}

void InstrumentEditorView::ClearModified()
{
    m_modified = false;
    for (const auto& sheet : m_sheets)
        sheet->ClearPagesModified();
}

// Goes by the name alone: an empty one, or one equal to the untitled text, counts as untitled.
bool InstrumentEditorView::IsUntitled() const
{
    return m_method.GetName().IsEmpty() || m_method.GetName() == m_untitled;
}

void InstrumentEditorView::instrumentsChanged()
{
    if (InstrumentEditorHost* h = host())
        h->InstrumentsChanged(m_method);
}
