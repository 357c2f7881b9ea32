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
    // The calibration now belongs to another method of the cache (the one that superseded its own).
    void SetProcMeth(ProcMeth* method) { m_pProcMeth = method; }

    bool m_bModified = false;

private:
    std::unique_ptr<Calib> m_pCalib;
    ProcMeth* m_pProcMeth; // borrowed from the method cache
};
