// A method set (method kind 4): the instrument method a run acquires with and, per channel, the processing
// method its data is processed with.
#pragma once

#include <model/data/Method.h>

#include <vector>

struct MethSetLine
{
    CString channel;
    CString procMethName;
    friend bool operator==(const MethSetLine&, const MethSetLine&) = default;
};

class MethSet : public Method
{
    DECLARE_DYNCREATE(MethSet)

public:
    MethSet();

    bool HasRealInstMeth() const { return !instMethName.IsEmpty(); }
    const CString& GetInstMethName() const { return instMethName; }

    CString instMethName;
    CString defaultProcMethName;
    std::vector<MethSetLine> lines;
    CString blankSubtraction;

protected:
    void WriteBody(QDataStream& out) const override;
    bool ReadBody(QDataStream& in) override;
};
