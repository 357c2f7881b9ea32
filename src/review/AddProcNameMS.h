// Asks once whether the other method-set lines that name a processing method stored under a new name take
// that name too (template 20058): OK lets them follow, Cancel leaves them.
#pragma once

#include <base/ui/MDialog.h>

class AddProcNameMS : public MDialog
{
public:
    explicit AddProcNameMS(CWnd* parent = nullptr);
    ~AddProcNameMS() override;
};
