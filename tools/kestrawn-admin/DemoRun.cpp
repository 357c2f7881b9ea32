/*
 * Writes one synthetic sample set to the project database: the set first, then for each injection
 * its row and a computed UV trace. Each child row takes its parent's id after the parent's Store
 * has succeeded, so the order matters. The model objects are handed no connection; they use the
 * current one, which is set before the work and cleared after it.
 */
#include "DemoRun.h"

#include <QDateTime>
#include <base/data/SqlConnection.h>
#include <cmath>
#include <model/data/Chrom2D.h>
#include <model/data/InjectionDB.h>
#include <model/data/SampleSetDB.h>

namespace DemoRun {

namespace {

constexpr int kInjections = 3;
constexpr double kRunMinutes = 10.0;
constexpr double kInterval = 0.01; // minutes between points: 1,000 points a channel

struct Peak
{
    double time;   // minutes
    double height; // mAU
    double width;  // minutes (standard deviation)
};

// Three peaks on a slowly rising baseline; each injection a little larger and later than the one before,
// so that moving between them shows a difference.
std::vector<double> channel(int injection)
{
    // The index starts at 0, so the first injection keeps the nominal peaks. At index 2 the scale
    // is 1.2 and the shift 0.04: the 300 mAU peak at 4.6 min becomes 360 mAU at 4.64 min, above
    // the baseline.
    const double scale = 1.0 + 0.1 * injection;
    const double shift = 0.02 * injection;
    const Peak peaks[] = {{2.1, 120.0, 0.05}, {4.6, 300.0, 0.08}, {7.3, 80.0, 0.12}};
    std::vector<double> values(size_t(kRunMinutes / kInterval));
    for (size_t i = 0; i < values.size(); ++i) {
        const double t = double(i) * kInterval;
        double y = 0.5 + 0.1 * t;
        for (const Peak& p : peaks) {
            const double z = (t - p.time - shift) / p.width;
            y += scale * p.height * std::exp(-0.5 * z * z);
        }
        values[i] = y;
    }
    return values;
}

int store()
{
    SampleSetDB set;
    set.name = "Demo Standards";
    set.systemName = "LC1";
    set.acquired = QDateTime::currentDateTimeUtc();
    set.acquiredBy = "admin";
    if (const int rc = set.Store())
        return rc;
    for (int i = 0; i < kInjections; ++i) {
        InjectionDB injection;
        injection.sampleSetId = set.id;
        injection.number = i + 1;
        injection.volume = 10.0;
        injection.systemName = "LC1";
        // 660 s is 11 minutes, so the 10-minute runs start at 0, 11 and 22 minutes and do not
        // overlap.
        injection.injected = set.acquired.addSecs(qint64(i) * 660);
        if (const int rc = injection.Store())
            return rc;
        Chrom2D chrom;
        chrom.injId = injection.id;
        chrom.sampleSetId = set.id;
        chrom.channel = "UV 254 nm";
        chrom.sampleInterval = kInterval;
        chrom.values = channel(i);
        if (const int rc = chrom.Store())
            return rc;
    }
    return 0;
}

} // namespace

int Store(SqlConnection& project)
{
    SqlConnection::SetCurrent(&project);
    const int rc = store();
    SqlConnection::SetCurrent(nullptr);
    return rc;
}

} // namespace DemoRun
