/*
 * Copies stored chromatograms and peak tables out of the model's database into the plain structs
 * the file writers take. Load fetches the channel, takes over its data and then calls LoadSample
 * for the texts, while LoadPeaks works on its own from a result. A missing chromatogram or result
 * is a failure, but a missing injection, vial or sample set just leaves its texts unset.
 */
#include <QTimeZone>
#include <interchange/InterchangeStatus.h>
#include <interchange/StoredChannel.h>
#include <model/data/Chrom2D.h>
#include <model/data/InjectionDB.h>
#include <model/data/ModelStatus.h>
#include <model/data/Result.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>

namespace {

// The conversion to UTC has to come first because the offset is fixed text: 14:30:05 at two hours
// east of UTC ends in 123005+0000.
std::string stamp(const QDateTime& when)
{
    return when.isValid() ? when.toUTC().toString("yyyyMMddHHmmss").toStdString() + "+0000" : std::string();
}

} // namespace

namespace StoredChannel {

void LoadSample(IDENT injectionId, AiaChromatogram& out)
{
    InjectionDB injection;
    VialDB vial;
    SampleSetDB set;
    if (injection.Fetch(injectionId) != 0)
        return;
    out.injectionStamp = stamp(injection.injected);
    // The vial and the sample set are looked up independently, so one that is missing does not
    // cost the texts of the other.
    if (vial.Fetch(injection.vialId) == 0) {
        out.sampleName = vial.sampleName.GetString();
        out.sampleId = vial.label.GetString();
    }
    if (set.Fetch(injection.sampleSetId) == 0) {
        out.experimentTitle = set.name.GetString();
        out.operatorName = set.acquiredBy.GetString();
    }
}

int Load(IDENT chromId, AiaChromatogram& out)
{
    // Cleared before the fetch, so a failed call leaves nothing from an earlier channel.
    out = {};
    int rc = 0;
    std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(chromId, &rc);
    if (rc == MODEL_NOT_FOUND)
        return XFER_NOT_FOUND;
    if (rc != 0)
        return rc;
    auto* channel = dynamic_cast<Chrom2D*>(chrom.get());
    if (!channel)
        return XFER_WRONG_KIND;
    out.detectorName = channel->channel.GetString();
    out.detectorUnit = channel->units.GetString();
    out.startMinutes = channel->startTime;
    out.intervalMinutes = channel->sampleInterval;
    // The values can be moved rather than copied because the fetched object is dropped on return.
    out.values = std::move(channel->values);
    LoadSample(channel->injId, out);
    return 0;
}

int LoadPeaks(IDENT resultId, std::vector<AiaPeak>& out)
{
    out.clear();
    Result result;
    if (const int rc = result.Fetch(resultId); rc != 0)
        return rc == MODEL_NOT_FOUND ? XFER_NOT_FOUND : rc;
    for (const Peak& p : result.peaks) {
        AiaPeak peak;
        peak.name = p.name.GetString();
        peak.retentionMinutes = p.retentionTime;
        peak.startMinutes = p.startTime;
        peak.endMinutes = p.endTime;
        peak.area = p.area;
        peak.height = p.height;
        out.push_back(peak);
    }
    return 0;
}

} // namespace StoredChannel
