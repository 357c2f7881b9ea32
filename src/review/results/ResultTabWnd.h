// The common part of the result window's two tab windows: each makes every view it may ever show once,
// at its creation, and then shows the tabs that fit the result of the review document's current entry.
#pragma once

#include "ResultTabRule.h"

#include <views/MTabWnd.h>

class RvData;

class ResultTabWnd : public MTabWnd
{
    DECLARE_DYNAMIC(ResultTabWnd)
public:
    ~ResultTabWnd() override;

    // Shows and hides the tabs for a result of this type that carries these companions.
    void ShowTabsForResult(int type, bool lightScattering, bool viscometry, bool broadSample,
                           bool subResults);
    // The same for the result of `entry` (a main entry); nothing without an entry or a result.
    void UpdateTabsForEntry(RvData* entry);

protected:
    struct Tab
    {
        UINT label;
        const CRuntimeClass* view;
        int option; // the project option the view needs, or 0
    };
    ResultTabWnd();

    // The views of the window, in tab order.
    virtual std::vector<Tab> Tabs() const = 0;
    virtual std::vector<resulttabs::TabChange> Changes(const resulttabs::ResultKind& kind,
                                                       bool matchOption) const = 0;

    int OnCreate(LPCREATESTRUCT lpcs) override;
    // Made by class in a splitter pane, like a view it goes with its window.
    void PostNcDestroy() override;

private:
    void apply(const resulttabs::ResultKind& kind);
};
