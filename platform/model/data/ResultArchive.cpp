/*
 * Packs a result into one byte array in which position alone tells what a value is. ObjToVar
 * writes the format number once at the head; writeArchivedResult then writes the result's own
 * members, its peaks, the content of its class and a counted list of family members, calling
 * itself for each of those. Adding, dropping or moving a value changes the layout, so it needs a
 * new kResultArchiveFormat.
 */
#include <QIODevice>
#include <model/data/ModelStream.h>
#include <model/data/Result.h>
#include <model/data/ResultArchive.h>
#include <model/data/ResultGPCV.h>
#include <model/data/ResultLS.h>

namespace {

// 2: the GPC and light-scattering content and the viscometry companion. 3: each result's processing codes
// after its own members, before its peaks.
constexpr quint16 kResultArchiveFormat = 3;

// What a kind of result found beyond its peaks, behind a tag saying which content follows.
enum ContentTag : quint8
{
    kNoContent = 0,
    kGpcContent = 1,  // distribution name and distributions
    kGpcvContent = 2, // the GPC content, then intrinsic viscosity and Mark-Houwink k and alpha
    kLsContent = 3    // detector, light-scattering calibration id and distributions
};

// The tag is written even when nothing follows it, so the bytes after the peaks can be told apart.
// A ResultGPCV is also a ResultGPC: it is looked for inside that branch, and its three doubles
// come after the same fields a plain GPC result writes.
void writeContent(QDataStream& out, const Result& result)
{
    if (const auto* ls = dynamic_cast<const ResultLS*>(&result)) {
        out << quint8(kLsContent) << ls->detectorName << ls->lsCalibId;
        ls->dists.Write(out);
        return;
    }
    const auto* gpc = dynamic_cast<const ResultGPC*>(&result);
    if (gpc == nullptr) {
        out << quint8(kNoContent);
        return;
    }
    const auto* gpcv = dynamic_cast<const ResultGPCV*>(gpc);
    out << quint8(gpcv != nullptr ? kGpcvContent : kGpcContent) << gpc->dists.name;
    gpc->dists.Write(out);
    if (gpcv != nullptr)
        out << gpcv->intrinsicViscosity << gpcv->markHouwinkK << gpcv->markHouwinkAlpha;
}

void writeArchivedResult(QDataStream& out, const Result& result, bool family)
{
    out << qint32(result.ClassCode()) << result.id << result.chromId << result.injId << result.sampleSetId
        << result.resultSetId << result.vialId << result.mainResultId << result.procMethId
        << result.procMethName << result.calibId << qint32(result.resultType) << qint32(result.kind)
        << result.channel << result.injVolume << result.processedBy << result.computer << result.processed
        << result.comments << qint32(result.familyRole) << qint32(result.familyPos) << result.processingCodes;
    out << quint32(result.peaks.size());
    for (const Peak& peak : result.peaks)
        out << qint32(peak.number) << peak.name << peak.retentionTime << peak.startTime << peak.endTime
            << peak.area << peak.height << peak.amount << peak.curveId;
    writeContent(out, result);
    // Null members are left out before the count is taken, so the count matches the records that
    // follow it.
    std::vector<const Result*> members;
    if (family) {
        for (const Result* member : result.subResults)
            if (member != nullptr)
                members.push_back(member);
        for (const Result* member : result.groupedResults)
            if (member != nullptr)
                members.push_back(member);
        if (result.GetLsResult() != nullptr)
            members.push_back(result.GetLsResult());
        if (const auto* gpc = dynamic_cast<const ResultGPC*>(&result);
            gpc != nullptr && gpc->GetViscoResult())
            members.push_back(gpc->GetViscoResult());
    }
    // Without the family this is 0, so the record still ends with a count. Members pass true and
    // so bring their own members, to any depth.
    out << quint32(members.size());
    for (const Result* member : members)
        writeArchivedResult(out, *member, true);
}

} // namespace

QByteArray ResultArchive::ObjToVar(const Result& result, int options)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kResultArchiveFormat;
    // The option is tested as a bit: 1025 packs the family as 1024 does, while 1 packs the result
    // alone.
    writeArchivedResult(out, result, (options & kWholeFamily) != 0);
    return bytes;
}
