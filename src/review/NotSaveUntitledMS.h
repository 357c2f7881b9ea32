// Tells the user that the method set cannot be stored while it names processing methods that are not
// stored yet (template 20059); its extra line shows when an expected-mass line names one of them. Cancel
// asks to go to the method-set window instead.
#pragma once

#include <base/ui/MDialog.h>

class NotSaveUntitledMS : public MDialog
{
public:
    explicit NotSaveUntitledMS(CWnd* parent = nullptr, bool expectedMass = false);
    ~NotSaveUntitledMS() override;

    BOOL OnInitDialog() override;

    bool expectedMass;
};
