/*
 * Keeps loaded calibrations in a list of entries, each paired with a borrowed method, and searches
 * that list before turning to the database. A lookup by method and chromatogram falls back on the
 * newest stored id; fetching itself happens only in GetCalibById, which adds what it loads.
 * Pointers handed out stay valid only until their entry is dumped or its calibration is replaced.
 */
#include <model/data/CalibCache.h>
#include <model/data/CalibCurrent.h>
#include <model/data/ChromDB.h>
#include <model/data/ProcMeth.h>

CalibCache::CalibCache(bool readOnly, bool) : m_readOnly(readOnly) {}

CalibPlus* CalibCache::GetEntry(const Calib* calib) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (m_entries[i]->GetCalib() == calib)
            return m_entries[i];
    return nullptr;
}

CalibPlus* CalibCache::GetEntry(quint32 calibId) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (m_entries[i]->GetCalib()->id == calibId)
            return m_entries[i];
    return nullptr;
}

Calib* CalibCache::GetCalib(ProcMeth* method, const ChromDB* chrom)
{
    if (method == nullptr || chrom == nullptr)
        return nullptr;
    // A cached calibration of this method and channel wins even when a newer one has since been
    // stored.
    for (int i = 0; i < GetSize(); ++i) {
        CalibPlus* entry = m_entries[i];
        if (entry->GetProcMeth() == method && entry->GetCalib()->channel == chrom->channel)
            return entry->GetCalib();
    }
    const quint32 calibId = CurrentCalibId(method->GetId(), chrom->channel);
    return ModelDb::IsNull(calibId) ? nullptr : GetCalibById(method, calibId);
}

quint32 CurrentCalibId(quint32 procMethId, const CString& channel)
{
    quint32 calibId = GetNULL_IDENT();
    ModelDb::SelectId(
        QStringLiteral("SELECT MAX(ID) FROM CALIB WHERE PROCMETH_ID = :meth AND CHANNEL = :chan "
                       "AND SUPERSEDED = 0"),
        {{"meth", ModelDb::Id(procMethId)}, {"chan", ModelDb::Text(channel)}}, calibId);
    return calibId;
}

Calib* CalibCache::GetCalibById(ProcMeth* method, quint32 calibId)
{
    // A cached id settles the answer: if another method holds it, the result is null, and no
    // second fetch puts the same id in the list twice.
    if (CalibPlus* cached = GetEntry(calibId))
        return cached->GetProcMeth() == method ? cached->GetCalib() : nullptr;
    std::unique_ptr<Calib> calib = Calib::FetchPoly(calibId);
    if (!calib || method == nullptr || calib->procMethId != method->GetId())
        return nullptr;
    return Add(std::move(calib), method)->GetCalib();
}

Calib* CalibCache::GetSelectedCalibById(ProcMeth* method, quint32 calibId, const CString& systemName,
                                        const CString& channel)
{
    // A mismatch below returns null but leaves a calibration fetched here in the cache.
    Calib* calib = GetCalibById(method, calibId);
    if (calib == nullptr || calib->systemName != systemName || calib->channel != channel)
        return nullptr;
    return calib;
}

CalibPlus* CalibCache::Add(std::unique_ptr<Calib> calib, ProcMeth* method)
{
    auto* entry = new CalibPlus(std::move(calib), method);
    m_entries.Add(entry);
    return entry;
}

void CalibCache::DumpCalib(CalibPlus* entry, bool remember)
{
    int index = -1;
    if (entry == nullptr || !m_entries.FindKey(entry, &index))
        return;
    // `calib` points into the entry, so its key must be remembered before DeleteAt destroys both.
    const Calib* calib = entry->GetCalib();
    if (remember)
        m_old.Remember(calib->systemName, calib->channel, calib->procMethId);
    m_entries.DeleteAt(index);
}
