#include <QIODevice>
#include <model/data/ModelStream.h>
#include <model/data/Result.h>
#include <model/data/ResultArchive.h>

namespace {

constexpr quint16 kResultArchiveFormat = 1;

void writeArchivedResult(QDataStream& out, const Result& result, bool family)
{
    out << qint32(result.ClassCode()) << result.id << result.chromId << result.injId << result.sampleSetId
        << result.resultSetId << result.vialId << result.mainResultId << result.procMethId
        << result.procMethName << result.calibId << qint32(result.resultType) << qint32(result.kind)
        << result.channel << result.injVolume << result.processedBy << result.computer << result.processed
        << result.comments << qint32(result.familyRole) << qint32(result.familyPos);
    out << quint32(result.peaks.size());
    for (const Peak& peak : result.peaks)
        out << qint32(peak.number) << peak.name << peak.retentionTime << peak.startTime << peak.endTime
            << peak.area << peak.height << peak.amount << peak.curveId;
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
    }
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
    writeArchivedResult(out, result, (options & kWholeFamily) != 0);
    return bytes;
}
