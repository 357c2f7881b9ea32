// The PDA triple view of the result window: the peak's UV spectrum, its current UV library hit and their
// difference.
#pragma once

#include "TripleView.h"

class PDATripleView : public TripleView
{
    DECLARE_DYNCREATE(PDATripleView)
public:
    PDATripleView();
    ~PDATripleView() override;
};
