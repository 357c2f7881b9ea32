// The channel choices of the run-samples plot view: which traces are shown, in separate plots or in one,
// and how wide the time axis is. The pages edit a copy; OK and Apply hand it to the view, unless it asks
// for more plots than the view stacks.
#pragma once

#include "ChannelSelection.h"

#include <base/ui/MPropertyPage.h>
#include <base/ui/MPropertySheet.h>

class CDrummelinView;
class ChannelTable;

// A page of the sheet: every change on it enables Apply.
class ChannelChoicePage : public MPropertyPage
{
public:
    using MPropertyPage::MPropertyPage;
    BOOL OnInitDialog() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    bool m_shown = false; // the values were put into the controls
};

class C2DChannelSelectPage : public ChannelChoicePage
{
public:
    explicit C2DChannelSelectPage(ChannelSelection& selection);
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    ChannelTable* GetTable() const;
    // A wavelength or mass trace before the first selected row (at the end without one).
    void InsertRow();
    // Takes the selected wavelength and mass traces away; plain channels stay.
    void DeleteRows();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    ChannelSelection& m_selection;
};

// Spectra and further traces of the spectral and mass channels.
class CSpectraPage : public ChannelChoicePage
{
public:
    explicit CSpectraPage(ChannelSelection& selection);
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    ChannelSelection& m_selection;
};

class CXAxisPage : public ChannelChoicePage
{
public:
    explicit CXAxisPage(ChannelSelection& selection);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    ChannelSelection& m_selection;
};

class CCustomizeChansSheet : public MPropertySheet
{
public:
    explicit CCustomizeChansSheet(CDrummelinView* view);
    ~CCustomizeChansSheet() override;

    ChannelSelection& Selection() { return m_selection; }
    C2DChannelSelectPage& ChannelPage() { return m_channelPage; }
    CSpectraPage& SpectraPage() { return m_spectraPage; }
    // Hands the choice to the view when it asks for at most as many plots as the view stacks; otherwise
    // says so and changes nothing. Answers whether it was applied.
    bool ApplySelection();

protected:
    BOOL OnInitDialog() override;

private:
    CDrummelinView* m_view;
    ChannelSelection m_selection;
    C2DChannelSelectPage m_channelPage;
    CXAxisPage m_xAxisPage;
    CSpectraPage m_spectraPage;
};
