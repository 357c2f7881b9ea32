// The library-match form of the result window: the hits of the selected peak's spectrum.
#pragma once

#include <views/MFormView.h>

class MatchFormView : public MFormView
{
    DECLARE_DYNCREATE(MatchFormView)
public:
    MatchFormView();
    ~MatchFormView() override;
};
