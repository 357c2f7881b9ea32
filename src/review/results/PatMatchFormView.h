// The pattern-match form of the result window: the region results of the current pattern match.
#pragma once

#include <views/MFormView.h>

class PatMatchFormView : public MFormView
{
    DECLARE_DYNCREATE(PatMatchFormView)
public:
    PatMatchFormView();
    ~PatMatchFormView() override;
};
