// The tab window under the review window's spectrum plot: the table of the listed spectra and, outside
// the edition, the hits of the last library search.
#pragma once

#include <views/MTabWnd.h>

class MSpecRevTabWnd : public MTabWnd
{
    DECLARE_DYNCREATE(MSpecRevTabWnd)
public:
    MSpecRevTabWnd();
    ~MSpecRevTabWnd() override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    // Made by class in a pane, like a view it goes with its window.
    void PostNcDestroy() override;
};
