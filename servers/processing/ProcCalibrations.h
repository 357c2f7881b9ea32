// What one request does with calibrations, by its calibration choice: standards calibrate and unknowns
// are quantitated (each standard's points added to the current calibration of its processing-method
// version and channel, or to a new one when the request starts the calibration afresh), everything is
// quantitated with the current calibration, or nothing is (integrate only). A channel without a
// calibration is integrated only, as is, in a request that starts afresh, one with no standard of the
// request ahead of it. Standards go first, so that the unknowns of the request are
// quantitated with what its standards made.
#pragma once

#include <algorithm>
#include <base/data/Ids.h>
#include <framework/core/CString.h>
#include <functional>
#include <map>
#include <memory>
#include <model/data/Calib.h>
#include <processing/ProcMethodSet.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ProcSrvReq;
struct ProcMade;

class ProcCalibrations
{
public:
    explicit ProcCalibrations(const ProcSrvReq& request);

    // True when the injection's channels calibrate: the request calibrates standards and its vial is a
    // standard.
    bool Calibrates(quint32 injectionId);
    // The ids in the order they are processed: those whose injection calibrates first, each part in its
    // own order. `injectionOf` names an id's injection.
    template <class Id, class InjectionOf> void StandardsFirst(std::vector<Id>& ids, InjectionOf injectionOf);
    // A standard's result processed again: its points leave the calibration its new result adds to.
    void Replaces(quint32 resultId) { m_replaced.insert(resultId); }
    // What the run calibrates (a standard) or quantitates (an unknown) a channel with; null to integrate.
    ProcMethodSet::CalibFor For(bool standard);
    // The calibration a channel's result is calibrated or quantitated with; null to integrate it only.
    Calib* Of(const ProcMeth& method, const Chrom2D& chrom, bool standard);

    // Stores each calibration a standard changed as a new version replacing the one it came from (its
    // store audited with `audit`), then links every result of its method and channel to the version
    // stored. Inside the caller's transaction: 0 or the first failure, a calibration that could not be
    // read included.
    int Store(std::vector<ProcMade>& made, const std::function<int(const Calib&, quint32 replaced)>& audit);
    // How many calibrations Store stored.
    int Stored() const { return m_stored; }

private:
    using Key = std::pair<quint32, std::string>; // processing-method version, channel

    static int nameStandards(std::vector<ProcMade>& made, const Key& key, Calib& calib);

    int m_choice;
    bool m_afresh;
    int m_stored = 0;
    int m_failed = 0; // the first calibration that could not be read
    std::map<quint32, bool> m_calibrates;
    std::map<Key, std::unique_ptr<Calib>> m_calibs;
    std::map<Key, bool> m_changed;
    std::set<quint32> m_replaced;
};

template <class Id, class InjectionOf>
void ProcCalibrations::StandardsFirst(std::vector<Id>& ids, InjectionOf injectionOf)
{
    std::stable_partition(ids.begin(), ids.end(), [&](const Id& id) { return Calibrates(injectionOf(id)); });
}
