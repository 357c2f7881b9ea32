// The tab window under the review window's spectrum plot: the tables of the shown spectra and their points.
#pragma once

#include <views/MTabWnd.h>

class MSpecRevTabWnd : public MTabWnd
{
    DECLARE_DYNCREATE(MSpecRevTabWnd)
public:
    MSpecRevTabWnd();
    ~MSpecRevTabWnd() override;

protected:
    // Made by class in a pane, like a view it goes with its window.
    void PostNcDestroy() override;
};
