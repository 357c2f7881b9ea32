// An instrument method (method kind 1): the setups of the instruments a run drives.
#pragma once

#include <model/data/InstSetup.h>
#include <model/data/Method.h>

class InstMeth : public Method
{
    DECLARE_DYNCREATE(InstMeth)

public:
    InstMeth();

    InstSetups setups;
    unsigned int flags = 0;
    CString comData; // the instrument server's own data for the method

    // The detector channels of all setups, in setup order. With `unique` each name once.
    std::vector<CString> GetChannels(int unique = 1) const;

protected:
    void WriteBody(QDataStream& out) const override;
    bool ReadBody(QDataStream& in) override;
};

// The stored form and the edited form are one class.
using InstMethDB = InstMeth;
