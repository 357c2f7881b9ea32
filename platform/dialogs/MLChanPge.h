// The channel-list page: every channel the enabled instruments of an instrument method acquire, in
// instrument order.
#pragma once

#include <base/ui/MPropertyPage.h>

class InstMeth;

class MLChanPge : public MPropertyPage
{
    DECLARE_DYNAMIC(MLChanPge)
public:
    explicit MLChanPge(const InstMeth& method);
    ~MLChanPge() override;

protected:
    BOOL OnInitDialog() override;

private:
    const InstMeth& m_method;
};
