// The calibrations a review has in use, each with its processing method (CalibPluses), and the ones it
// dropped (OldCalibs). The cache owns its calibrations; the review borrows them.
#pragma once

#include <model/data/CalibPluses.h>
#include <model/data/OldCalibs.h>

class ChromDB;

class CalibCache
{
public:
    // `readOnly`: calibrations are only read, never stored, through this cache; it always owns them.
    explicit CalibCache(bool readOnly = false, bool owns = true);

    int GetSize() const { return m_entries.GetSize(); }
    CalibPlus* operator[](int index) const { return m_entries[index]; }
    CalibPluses& Entries() { return m_entries; }
    OldCalibs& Old() { return m_old; }

    CalibPlus* GetEntry(const Calib* calib) const;
    CalibPlus* GetEntry(quint32 calibId) const;
    // The current calibration of the method for the chromatogram's channel: cached, else the newest stored
    // one, fetched and cached. Null when there is none.
    Calib* GetCalib(ProcMeth* method, const ChromDB* chrom);
    // The calibration of that id for the method: cached, else fetched and cached; null when it cannot be
    // read or belongs to another method.
    Calib* GetCalibById(ProcMeth* method, quint32 calibId);
    // The calibration of that id for the method when it was made for that system and channel: cached,
    // else fetched and cached; null otherwise.
    Calib* GetSelectedCalibById(ProcMeth* method, quint32 calibId, const CString& systemName,
                                const CString& channel);
    // Takes a calibration into the cache (owned from now on).
    CalibPlus* Add(std::unique_ptr<Calib> calib, ProcMeth* method);
    // Removes the entry and deletes its calibration; with `remember` the old-calibration list keeps its
    // system, channel and method.
    void DumpCalib(CalibPlus* entry, bool remember = true);
    void DumpCache() { m_entries.DeleteAll(); }

    bool IsReadOnly() const { return m_readOnly; }

private:
    CalibPluses m_entries;
    OldCalibs m_old;
    bool m_readOnly;
};
