// The main view of the run-samples window: tabs holding the sample table, the queue table (outside the
// edition) and the running-set table. Commands go to the table of the current tab; the tab chosen last is
// kept for all systems ("All Systems" / "Tab Settings") and shown again at the next start.
#pragma once

#include <views/MTabWnd.h>

class CTableView : public MTabView
{
    DECLARE_DYNCREATE(CTableView)
public:
    static constexpr const char* kPrefOwner = "All Systems";
    static constexpr const char* kPrefName = "Tab Settings";

    // Stores the current tab's index (-1 without tabs); a failure stores nothing.
    void StoreTabSettings();
    // Shows the tab that holds `view` in its tab window; false when it is in none.
    static bool ShowTabOfView(CView* view);

    void OnInitialUpdate() override;
    // The run-samples hints are the tables' own.
    void OnUpdate(CView*, uint32_t, CObject*) override {}

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
};
