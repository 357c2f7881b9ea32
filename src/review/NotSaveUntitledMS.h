// Tells the user that the method set cannot be stored while it names processing methods that are not
// stored yet (template 20059, OK only).
#pragma once

#include <base/ui/MDialog.h>

class NotSaveUntitledMS : public MDialog
{
public:
    explicit NotSaveUntitledMS(CWnd* parent = nullptr);
    ~NotSaveUntitledMS() override;
};
