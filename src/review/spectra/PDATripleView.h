// The PDA triple view of the result window.
#pragma once

#include "TripleView.h"

class PDATripleView : public TripleView
{
    DECLARE_DYNCREATE(PDATripleView)
public:
    PDATripleView();
    ~PDATripleView() override;
};
