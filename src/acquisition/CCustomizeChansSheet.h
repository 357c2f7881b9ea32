// The channel choices of the run-samples plot view: which traces are shown, in separate plots or in one,
// and how wide the time axis is. The pages edit a copy; OK and Apply hand it to the view, unless it asks
// for more plots than the view stacks.
#pragma once

#include "ChannelSelection.h"

#include <base/ui/MPropertyPage.h>
#include <base/ui/MPropertySheet.h>

class CDrummelinView;
class TableControl;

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
    TableControl* GetTable() const;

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
};
