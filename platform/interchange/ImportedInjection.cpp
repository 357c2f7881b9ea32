/*
 * Turns the texts and values of one parsed file into linked database rows. The sample set is
 * stored first, then the vial, the injection and the channels, because each row carries ids that
 * the earlier stores gave. Both entry points share this sequence and its transaction, and differ
 * only in the function that stores the channels.
 */
#include <QFileInfo>
#include <QTimeZone>
#include <base/data/ProjectContext.h>
#include <interchange/ImportedInjection.h>
#include <model/data/Chrom2D.h>
#include <model/data/Chrom3D.h>
#include <model/data/InjectionDB.h>
#include <model/data/ModelDb.h>
#include <model/data/Result.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>

namespace {

constexpr int kNameColumn = 30; // names, channels and users
constexpr int kUnitsColumn = 16;

// File texts may hold anything: they are cut to the column's length, without control characters.
CString fitText(const std::string& text, int length)
{
    // Line breaks and tabs become single spaces before the other control characters go, so
    // "Run\t1\n" gives "Run 1" and not "Run1".
    QString s = QString::fromUtf8(text.data(), qsizetype(text.size())).simplified();
    s.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return CString(s.left(length));
}

QDateTime injectionTime(const std::string& stamp)
{
    // YYYYMMDDhhmmss followed by the offset from UTC, ±hhmm.
    QDateTime local =
        QDateTime::fromString(QString::fromLatin1(stamp.substr(0, 14).c_str()), "yyyyMMddHHmmss");
    // An empty or unreadable stamp gives a null time; the import still goes on.
    if (!local.isValid())
        return {};
    int offsetSeconds = 0;
    if (stamp.size() >= 19 && (stamp[14] == '+' || stamp[14] == '-')) {
        // The digits are read as one number and split again: "-0530" gives 530, so 5 * 3600 + 30 *
        // 60 = 19800 seconds, negated for the sign. A stamp without an offset is taken as UTC.
        const int hhmm = QString::fromLatin1(stamp.substr(15, 4).c_str()).toInt();
        offsetSeconds = (hhmm / 100 * 3600 + hhmm % 100 * 60) * (stamp[14] == '-' ? -1 : 1);
    }
    // Keeps the clock reading and changes only its zone, so 14:30 at +0100 becomes 13:30 UTC.
    local.setTimeZone(QTimeZone(offsetSeconds));
    return local.toUTC();
}

CString currentUser()
{
    const ProjectContext* context = ProjectContext::Current();
    return context ? context->UserName() : CString();
}

struct Sample
{
    std::string name;
    std::string id;
    QDateTime injected;
    std::string title;        // the experiment's, which names the sample set
    std::string operatorName; // who acquired it, when the file says
};

int storeSet(const CString& source, const Sample& sample, SampleSetDB& set, VialDB& vial,
             InjectionDB& injection)
{
    // Only the last extension is dropped: "run.01.cdf" gives "run.01".
    const std::string name = QFileInfo(source.toQString()).completeBaseName().toStdString();
    set.name = fitText(sample.title.empty() ? name : sample.title, kNameColumn);
    set.acquired = sample.injected;
    set.acquiredBy = sample.operatorName.empty() ? currentUser() : fitText(sample.operatorName, kNameColumn);
    if (const int rc = set.Store(); rc != 0)
        return rc;
    // The set's id exists only after its Store, and the injection below needs the vial's in the
    // same way.
    vial.sampleSetId = set.id;
    vial.position = "1";
    vial.sampleName = fitText(sample.name.empty() ? name : sample.name, kNameColumn);
    vial.label = fitText(sample.id, kNameColumn);
    if (const int rc = vial.Store(); rc != 0)
        return rc;
    injection.sampleSetId = set.id;
    injection.vialId = vial.id;
    injection.injected = sample.injected;
    return injection.Store();
}

// Needs an injection that is already stored, since its id is copied here, and must run before the
// channel's own Store.
void describe(ChromDB& chrom, const InjectionDB& injection, const std::string& channel,
              const std::string& units)
{
    chrom.injId = injection.id;
    chrom.sampleSetId = injection.sampleSetId;
    chrom.channel = fitText(channel.empty() ? std::string("Imported") : channel, kNameColumn);
    chrom.units = fitText(units, kUnitsColumn);
    chrom.acquired = injection.injected;
}

// A peak table the file brought becomes the channel's result, as processing would have stored it.
int storeResult(const Chrom2D& chrom, const InjectionDB& injection, const std::vector<AiaPeak>& peaks)
{
    // Without peaks no result row is made, so the channel stays unprocessed.
    if (peaks.empty())
        return 0;
    Result result;
    result.chromId = chrom.id;
    result.injId = injection.id;
    result.sampleSetId = injection.sampleSetId;
    result.vialId = injection.vialId;
    result.channel = chrom.channel;
    result.processedBy = currentUser();
    for (const AiaPeak& p : peaks) {
        Peak peak;
        // Counted before the peak is added, so numbers run from 1 in the file's order.
        peak.number = int(result.peaks.size()) + 1;
        peak.name = fitText(p.name, kNameColumn);
        peak.retentionTime = p.retentionMinutes;
        peak.startTime = p.startMinutes;
        peak.endTime = p.endMinutes;
        peak.area = p.area;
        peak.height = p.height;
        result.peaks.push_back(peak);
    }
    return result.Store();
}

// The sample set, vial and injection, then the channels through `storeChannels`, in one transaction.
template <typename StoreChannels>
int storeInjection(const CString& source, const Sample& sample, IDENT& injectionId,
                   StoreChannels storeChannels)
{
    // Reset first, so every failure path leaves a null id.
    injectionId = GetNULL_IDENT();
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    SampleSetDB set;
    VialDB vial;
    InjectionDB injection;
    int rc = storeSet(source, sample, set, vial, injection);
    if (rc == 0)
        rc = storeChannels(injection);
    // End takes the code reached so far and answers the final one. The caller gets the injection's
    // id only after that, because ending the transaction can itself fail.
    rc = transaction.End(rc);
    if (rc == 0)
        injectionId = injection.id;
    return rc;
}

} // namespace

namespace ImportedInjection {

int Store(const CString& source, std::vector<AiaChromatogram>& channels, IDENT& injectionId, Ids& chromIds)
{
    chromIds.clear();
    // Nothing to store is not an error: 0 is answered and `injectionId` keeps the value it came
    // with.
    if (channels.empty())
        return 0;
    // The sample's texts and time come from the first channel alone; those of later channels are
    // not compared with it.
    const AiaChromatogram& first = channels.front();
    const Sample sample{first.sampleName, first.sampleId, injectionTime(first.injectionStamp),
                        first.experimentTitle, first.operatorName};
    const int rc = storeInjection(source, sample, injectionId, [&](const InjectionDB& injection) {
        for (AiaChromatogram& c : channels) {
            Chrom2D chrom;
            describe(chrom, injection, c.detectorName, c.detectorUnit);
            chrom.startTime = c.startMinutes;
            chrom.sampleInterval = c.intervalMinutes;
            // The caller's channel gives up its points here, even if a later store fails.
            chrom.values = std::move(c.values);
            if (const int rc = chrom.Store(); rc != 0)
                return rc;
            // After the channel's Store, because the result refers to its id.
            if (const int rc = storeResult(chrom, injection, c.peaks); rc != 0)
                return rc;
            chromIds.Add(chrom.id);
        }
        return 0;
    });
    // Ids gathered before the failure belong to rows the transaction did not keep.
    if (rc != 0)
        chromIds.clear();
    return rc;
}

int StoreSpectra(const CString& source, const AiaMsData& data, Chrom3D& spectra, IDENT& injectionId)
{
    // Mass-spectra data carries no sample id here, so the vial's label stays empty.
    const Sample sample{data.sampleName, std::string(), injectionTime(data.injectionStamp),
                        data.experimentTitle, data.operatorName};
    // `spectra` must already hold its scans; only its description and ids are filled in here.
    return storeInjection(source, sample, injectionId, [&](const InjectionDB& injection) {
        describe(spectra, injection, "MS", "counts");
        return spectra.Store();
    });
}

} // namespace ImportedInjection
