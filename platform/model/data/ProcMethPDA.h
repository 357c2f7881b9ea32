// A processing method for PDA (3D UV) data; it also holds the library-search parameters of UV spectra
// and of mass spectra.
#pragma once

#include <model/data/ProcMeth.h>
#include <model/data/PdaSpectralParams.h>
#include <model/data/SearchParam.h>

class ProcMethPDA : public ProcMeth
{
    DECLARE_DYNCREATE(ProcMethPDA)
public:
    SearchParam m_uvSearch;
    SearchParam m_msSearch;
    PdaSpectralParams spectral;

    std::unique_ptr<ProcMeth> Clone() const override { return std::make_unique<ProcMethPDA>(*this); }

protected:
    void WriteBody(QDataStream& out) const override;
    bool ReadBody(QDataStream& in) override;
};
