// The PDA library-match form of the result window.
#pragma once

#include "MatchFormView.h"

class PDAMatchFormView : public MatchFormView
{
    DECLARE_DYNCREATE(PDAMatchFormView)
public:
    PDAMatchFormView();
    ~PDAMatchFormView() override;
};
