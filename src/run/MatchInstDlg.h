// The instrument matching wizard: for each setup of the run's instrument methods that more than one
// instrument of the system could play, one page listing the instruments whose type suits the setup and
// that no earlier setup of the same method took. The choice goes into the match's instrument name.
// DoModal answers ID_WIZFINISH when every open match has its instrument.
#pragma once

#include <base/ui/MListCtrl.h>
#include <base/ui/MPropertyPage.h>
#include <base/ui/MPropertySheet.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/InstrumentMatch.h>
#include <model/data/acquisition/MethodCompatibility.h>
#include <vector>

class CMapNameToInstMethDB;

class StartMatchPage : public MPropertyPage
{
public:
    StartMatchPage();
    BOOL OnSetActive() override;
};

class MatchInstPage : public MPropertyPage
{
public:
    MatchInstPage(InstrumentMatches& matches, const std::vector<std::size_t>& open,
                  const InstConfigs& instruments, CMapNameToInstMethDB& methods,
                  const CompatibilityLists& lists);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;

    MListCtrl& GetList() { return m_list; }
    // The position among the open matches of the one the page shows.
    std::size_t CurrentMatch() const { return m_current; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void showMatch();
    void fillList();
    // Takes the selected instrument into the current match; false (with the reason shown) without one.
    bool takeChoice();
    InstrumentMatch& match() { return m_matches[m_open[m_current]]; }

    MListCtrl m_list;
    InstrumentMatches& m_matches;
    const std::vector<std::size_t>& m_open;
    InstConfigs m_instruments;
    std::vector<std::size_t> m_listed; // the instrument of each list row
    CMapNameToInstMethDB& m_methods;
    const CompatibilityLists& m_lists;
    std::size_t m_current = 0;
};

class MatchInstDlg : public MPropertySheet
{
public:
    MatchInstDlg(UINT titleId, CWnd* parent, InstrumentMatches& matches, const std::vector<std::size_t>& open,
                 const InstConfigs& instruments, CMapNameToInstMethDB& methods,
                 const CompatibilityLists& lists);

    std::intptr_t DoModal() override;
    MatchInstPage& GetMatchPage() { return m_matchPage; }

private:
    StartMatchPage m_startPage;
    MatchInstPage m_matchPage;
};
