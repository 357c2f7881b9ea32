/*
 * Walks the user through the open matches on a single wizard page that is refilled for each of
 * them. m_open holds positions in m_matches, and m_current is a position in m_open, so match()
 * goes through both. Next and Finish first store the selected row's instrument name in the match,
 * then Next moves on and calls showMatch, which sets the buttons, the texts and the list. The
 * start page only leads in. The page needs at least one open match, since match() does not check
 * for an empty list.
 */
#include "MatchInstDlg.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CPropertySheet.h>
#include <model/data/acquisition/CMapNameToInstMethDB.h>
#include <model/data/acquisition/InstrumentMatchesDB.h>
#include <resources/Resources.h>
#include <resources/runset_ids.h>

namespace {

// Returned from the Next and Back handlers, -1 tells the property sheet not to change pages.
constexpr int kStayOnPage = -1;

// The list's columns: the instrument's texts.
struct MatchColumn
{
    unsigned int titleId;
    CString InstConfig::*text;
};
const MatchColumn kMatchColumns[] = {
    {IDS_MATCH_COLUMN_TYPE.value, nullptr}, // the catalogue's type name
    {IDS_MATCH_COLUMN_NAME.value, &InstConfig::name},
    {IDS_MATCH_COLUMN_IDENTIFIER.value, &InstConfig::identifier},
    {IDS_MATCH_COLUMN_MODEL.value, &InstConfig::model},
    {IDS_MATCH_COLUMN_DESCRIPTION.value, &InstConfig::description},
};

// A column without a member pointer shows the type name looked up from the instrument's type.
CString matchColumnText(const InstConfig& instrument, const MatchColumn& column)
{
    return column.text != nullptr ? instrument.*column.text
                                  : MethodCompatibility::InstrumentTypeName(instrument.type);
}

// Numbers the setups of a method that share a name (1, 2, ...) and answers the setup's shown name.
CString numberedSetupName(InstMeth& method, std::size_t index)
{
    InstSetup& setup = method.setups[index];
    const CString name = setup.GetName().IsEmpty() ? MethodCompatibility::InstrumentTypeName(setup.GetType())
                                                   : setup.GetName();
    int number = 0;
    int count = 0;
    for (std::size_t s = 0; s < method.setups.size(); ++s) {
        InstSetup& other = method.setups[s];
        if (other.GetName() != setup.GetName() || other.GetType() != setup.GetType())
            continue;
        other.instanceNumber = ++count;
        if (s == index)
            number = count;
    }
    return count > 1 ? Resources::format(IDS_MATCH_SETUP_NAME, name, number) : name;
}

} // namespace

StartMatchPage::StartMatchPage() : MPropertyPage(IDD_START_MATCH) {}

BOOL StartMatchPage::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    return MPropertyPage::OnSetActive();
}

// Matches, open positions, methods and lists are held by reference and must outlive the page; the
// instruments are copied.
MatchInstPage::MatchInstPage(InstrumentMatches& matches, const std::vector<std::size_t>& open,
                             const InstConfigs& instruments, CMapNameToInstMethDB& methods,
                             const CompatibilityLists& lists)
    : MPropertyPage(IDD_MATCH_INSTRUMENT), m_matches(matches), m_open(open), m_instruments(instruments),
      m_methods(methods), m_lists(lists)
{
}

BOOL MatchInstPage::OnInitDialog()
{
    MPropertyPage::OnInitDialog();
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    for (std::size_t c = 0; c < std::size(kMatchColumns); ++c)
        m_list.InsertColumn(int(c), Resources::string(kw::res::StringId(kMatchColumns[c].titleId)));
    return TRUE;
}

void MatchInstPage::DoDataExchange(CDataExchange* pDX)
{
    MPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MATCH_LIST, m_list);
}

// Runs on each entry to the page, so the list is rebuilt after a return from the start page.
BOOL MatchInstPage::OnSetActive()
{
    if (!MPropertyPage::OnSetActive())
        return FALSE;
    showMatch();
    return TRUE;
}

void MatchInstPage::showMatch()
{
    // With three open matches, m_current 2 gives 3 >= 3, so Finish takes the place of Next.
    const bool last = m_current + 1 >= m_open.size();
    GetSheet()->SetWizardButtons(PSWIZB_BACK | (last ? PSWIZB_FINISH : PSWIZB_NEXT));
    InstMeth* method = m_methods.Lookup(match().instMethName);
    SetDlgItemText(IDC_MATCH_METHOD, method != nullptr ? method->GetName() : match().instMethName);
    // Without the method, or with a setup index outside its setups, the setup texts stay empty;
    // the list is still filled.
    const bool hasSetup =
        method != nullptr && match().setupIndex >= 0 && match().setupIndex < int(method->setups.size());
    SetDlgItemText(IDC_MATCH_SETUP,
                   hasSetup ? numberedSetupName(*method, std::size_t(match().setupIndex)) : CString());
    SetDlgItemText(IDC_MATCH_SETUP_TEXT,
                   hasSetup ? method->setups[std::size_t(match().setupIndex)].model : CString());
    fillList();
}

void MatchInstPage::fillList()
{
    m_list.DeleteAllItems();
    m_listed.clear();
    // The position in the full match list, so that the search below also covers earlier matches
    // that were not open.
    const std::size_t at = m_open[m_current];
    int chosen = -1;
    for (std::size_t i = 0; i < m_instruments.size(); ++i) {
        const InstConfig& instrument = m_instruments[i];
        if (!InstrumentMatchesDB::IsCompatible(match(), instrument, m_lists))
            continue;
        bool taken = false;
        for (std::size_t earlier = 0; earlier < at && !taken; ++earlier) {
            const InstrumentMatch& other = m_matches[earlier];
            // An instrument is taken when an earlier match of the same method names it and suits
            // it too. The type check matters when instruments of different types share a name:
            // only the one that suits the earlier setup is left out. Names are compared without
            // regard to case.
            taken = other.instMethName.CompareNoCase(match().instMethName) == 0 &&
                    other.instrumentName.CompareNoCase(instrument.name) == 0 &&
                    InstrumentMatchesDB::IsCompatible(other, instrument, m_lists);
        }
        if (taken)
            continue;
        // The first column's text comes with the new row; the other columns can only be set once
        // the row exists.
        const int row =
            m_list.InsertItem(m_list.GetItemCount(), matchColumnText(instrument, kMatchColumns[0]));
        for (std::size_t c = 1; c < std::size(kMatchColumns); ++c)
            m_list.SetItemText(row, int(c), matchColumnText(instrument, kMatchColumns[c]));
        if (instrument.name.CompareNoCase(match().instrumentName) == 0)
            chosen = row;
        // Keeps m_listed parallel to the rows. If instruments 0 and 2 are listed, row 1 leads to
        // instrument 2, so the rows must not be reordered without it.
        m_listed.push_back(i);
    }
    m_list.SetFocus();
    // Preselects the instrument already stored in the match, for instance after Back, or else the
    // first row. A stored choice that an earlier match has since taken is no longer listed and
    // falls back the same way.
    if (m_list.GetItemCount() > 0)
        m_list.SelectOnly(chosen >= 0 ? chosen : 0);
}

// The match is changed only when exactly one row is selected. An empty list has no selection, so
// neither Next nor Finish gets past it.
bool MatchInstPage::takeChoice()
{
    const std::vector<int> selected = m_list.GetSelectedItems();
    if (selected.empty()) {
        AfxMessageBox(IDS_MATCH_CHOOSE_ONE);
        return false;
    }
    if (selected.size() > 1) {
        AfxMessageBox(IDS_MATCH_ONLY_ONE);
        return false;
    }
    match().instrumentName = m_instruments[m_listed[std::size_t(selected.front())]].name;
    return true;
}

LRESULT MatchInstPage::OnWizardNext()
{
    // The choice is stored before m_current moves, because match() depends on it.
    if (takeChoice() && m_current + 1 < m_open.size()) {
        ++m_current;
        showMatch();
    }
    return kStayOnPage; // one page shows every match
}

// Back does not store the selection of the match being left. From the first match, 0 lets the
// sheet go back to the start page.
LRESULT MatchInstPage::OnWizardBack()
{
    if (m_current == 0)
        return 0;
    --m_current;
    showMatch();
    return kStayOnPage;
}

// The last match gets its instrument here rather than in OnWizardNext; FALSE keeps the wizard
// open.
BOOL MatchInstPage::OnWizardFinish()
{
    return takeChoice() ? TRUE : FALSE;
}

MatchInstDlg::MatchInstDlg(UINT titleId, CWnd* parent, InstrumentMatches& matches,
                           const std::vector<std::size_t>& open, const InstConfigs& instruments,
                           CMapNameToInstMethDB& methods, const CompatibilityLists& lists)
    : MPropertySheet(titleId, parent), m_matchPage(matches, open, instruments, methods, lists)
{
    // The order of adding is the order of the wizard's pages.
    AddPage(&m_startPage);
    AddPage(&m_matchPage);
}

std::intptr_t MatchInstDlg::DoModal()
{
    // Wizard mode has to be set before the base class creates the sheet.
    SetWizardMode();
    return MPropertySheet::DoModal();
}
