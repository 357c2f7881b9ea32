// A calibration the review has in use, with the processing method it belongs to and whether it was
// changed since it was fetched or stored. The calibration cache owns the calibration.
#pragma once

#include <framework/core/CObject.h>
#include <memory>
#include <model/data/Calib.h>

class ProcMeth;

class CalibPlus : public CObject
{
public:
    CalibPlus(std::unique_ptr<Calib> calib, ProcMeth* method)
        : m_pCalib(std::move(calib)), m_pProcMeth(method)
    {
    }

    Calib* GetCalib() const { return m_pCalib.get(); }
    ProcMeth* GetProcMeth() const { return m_pProcMeth; }
    // Another version of the calibration (the stored one, fetched again) replaces the one held.
    void SetCalib(std::unique_ptr<Calib> calib) { m_pCalib = std::move(calib); }
    // The calibration now belongs to another method of the cache (the one that superseded its own).
    void SetProcMeth(ProcMeth* method) { m_pProcMeth = method; }

    bool m_bModified = false;
    // The stored calibration this one was made from, kept when it was emptied and lost its id.
    quint32 m_storedId = GetNULL_IDENT();

private:
    std::unique_ptr<Calib> m_pCalib;
    ProcMeth* m_pProcMeth; // borrowed from the method cache
};
