/*
 * Holds the calibrations of one request in memory, one per processing-method version and channel,
 * while its channels are processed, and writes them at the end. Of loads or starts a calibration
 * when a channel first needs it and marks it changed once a standard uses it. Store then writes
 * only the changed ones and links the results to them. Replaces must be called before the
 * standard's channel is processed, because Of removes the old points as it hands the calibration
 * out.
 */
#include "ProcCalibrations.h"

#include "ProcMade.h"

#include <model/data/CalibCurrent.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/Method.h>
#include <model/data/ModelDb.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcSrvReq.h>
#include <model/data/VialDB.h>
#include <model/data/acquisition/AcqStatus.h>
#include <processing/ResultCalibLink.h>

ProcCalibrations::ProcCalibrations(const ProcSrvReq& request)
    : m_choice(request.calibrationChoice), m_afresh(request.clearCalibration)
{
}

bool ProcCalibrations::Calibrates(quint32 injectionId)
{
    // Only the by-type choice calibrates; under the others even a standard's injection counts as
    // an unknown.
    if (m_choice != ProcSrvReq::kCalibrateByType || ModelDb::IsNull(injectionId))
        return false;
    const auto known = m_calibrates.find(injectionId);
    if (known != m_calibrates.end())
        return known->second;
    // An injection without a vial, or whose vial cannot be read, is an unknown.
    const quint32 vialId = InjectionDB::GetVialId(injectionId);
    VialDB vial;
    const bool standard =
        !ModelDb::IsNull(vialId) && vial.Fetch(vialId) == 0 && VialDB::IsStandardType(vial.sampleType);
    // Remembered per injection, since sorting the ids and processing them can both ask, and each
    // answer costs database reads.
    m_calibrates[injectionId] = standard;
    return standard;
}

ProcMethodSet::CalibFor ProcCalibrations::For(bool standard)
{
    if (m_choice == ProcSrvReq::kIntegrateOnly)
        return nullptr;
    // The function returned captures this object and must not outlive it.
    return [this, standard](const ProcMeth& method, const Chrom2D& chrom) {
        return Of(method, chrom, standard);
    };
}

Calib* ProcCalibrations::Of(const ProcMeth& method, const Chrom2D& chrom, bool standard)
{
    if (m_choice == ProcSrvReq::kIntegrateOnly)
        return nullptr;
    const Key key(method.GetId(), chrom.channel.str());
    // A reference into the map, so filling `held` below stores the calibration for later calls
    // with the same key.
    std::unique_ptr<Calib>& held = m_calibs[key];
    const bool first = !m_changed.contains(key);
    if (first)
        m_changed[key] = false;
    // An unknown looks for the current calibration only the first time its key is seen. If none
    // was found, later unknowns return null without another query, while a standard still gets in
    // to start a new one.
    if (!held && (first || standard)) {
        const quint32 current = CurrentCalibId(method.GetId(), chrom.channel);
        // Started afresh, the request's standards make the calibration and nothing is taken of the old.
        if (!ModelDb::IsNull(current) && !m_afresh) {
            int status = 0;
            held = Calib::FetchPoly(current, &status);
            if (!held) {
                // Never replaced by a new one, which would lose its points.
                m_failed = m_failed != 0 ? m_failed : (status != 0 ? status : ACQ_BAD_ARGUMENT);
                return nullptr;
            }
        }
        if (!held && standard) {
            // A new calibration, which replaces the current one when there is one.
            held = std::make_unique<Calib>();
            // Taking the current id makes the new calibration replace that version; the id is null
            // when the channel had none.
            held->id = current;
            held->procMethId = method.GetId();
            held->procMethName = method.GetName();
            held->channel = chrom.channel;
            quint32 systemId = GetNULL_IDENT();
            ChromDB::GetSystem(chrom.injId, held->systemName, systemId);
        }
    }
    if (held && standard) {
        // Only a standard marks the calibration changed. Points of results being processed again
        // are removed before the new ones are added: with result 12 replaced, points of results 12
        // and 15 leave only those of 15.
        m_changed[key] = true;
        for (CalCurve& curve : held->curves)
            std::erase_if(curve.points,
                          [this](const CalPoint& point) { return m_replaced.contains(point.resultId); });
    }
    return held.get();
}

// The points a standard added name its result by id, which it takes now; the engine left them naming
// its channel only.
int ProcCalibrations::nameStandards(std::vector<ProcMade>& made, const Key& key, Calib& calib)
{
    for (ProcMade& entry : made)
        for (auto& result : entry.results) {
            // Takes only standards of this method version and channel that have no id yet.
            if (result->kind != Result::kStandard || result->procMethId != key.first ||
                result->channel.str() != key.second || !ModelDb::IsNull(result->id))
                continue;
            if (const int rc = result->AllocateId())
                return rc;
            // If the result of chromatogram 40 gets id 901, each point in the curves with no
            // result id and chromId 40 now names 901.
            for (CalCurve& curve : calib.curves)
                for (CalPoint& point : curve.points)
                    if (ModelDb::IsNull(point.resultId) && point.chromId == result->chromId)
                        point.resultId = result->id;
        }
    return 0;
}

int ProcCalibrations::Store(std::vector<ProcMade>& made,
                            const std::function<int(const Calib&, quint32 replaced)>& audit)
{
    if (m_failed != 0)
        return m_failed;
    for (auto& [key, calib] : m_calibs) {
        // Skips keys for which no calibration was found and calibrations that only unknowns used.
        if (!calib || !m_changed[key])
            continue;
        // Read before Store, which makes a new version, so that the audit can name the one
        // replaced.
        const quint32 replaced = calib->id;
        // The ids must be in the points before the calibration is written. A failure in any of the
        // three steps ends the loop, and the caller's transaction has to undo what was already
        // stored.
        int rc = nameStandards(made, key, *calib);
        if (rc == 0)
            rc = calib->Store();
        if (rc == 0)
            rc = audit(*calib, replaced);
        if (rc != 0)
            return rc;
        ++m_stored;
        // How an unknown's peaks take the new curves depends on the method's kind.
        std::unique_ptr<Method> method = Method::FetchPoly(key.first, &rc);
        const auto* procMeth = dynamic_cast<const ProcMeth*>(method.get());
        if (procMeth == nullptr)
            return rc != 0 ? rc : ACQ_BAD_ARGUMENT;
        // Unknowns are linked as well as standards, because they must refer to the version just
        // stored; results of other kinds are left alone.
        for (ProcMade& entry : made)
            for (auto& result : entry.results)
                if (result->procMethId == key.first && result->channel.str() == key.second &&
                    (result->kind == Result::kStandard || result->kind == Result::kUnknown))
                    LinkResultToCalibration(*result, *calib, procMeth);
    }
    return 0;
}
