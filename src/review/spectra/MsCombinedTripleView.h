// The triple view of the result window for combined MS spectra.
#pragma once

#include "TripleView.h"

class MsCombinedTripleView : public TripleView
{
    DECLARE_DYNCREATE(MsCombinedTripleView)
public:
    MsCombinedTripleView();
    ~MsCombinedTripleView() override;
};
