#include <QFileInfo>
#include <QTimeZone>
#include <base/data/ProjectContext.h>
#include <interchange/ImportedInjection.h>
#include <model/data/Chrom2D.h>
#include <model/data/InjectionDB.h>
#include <model/data/ModelDb.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>

namespace {

constexpr int kNameColumn = 30; // names, channels and users
constexpr int kUnitsColumn = 16;

// File texts may hold anything: they are cut to the column's length, without control characters.
CString fitText(const std::string& text, int length)
{
    QString s = QString::fromUtf8(text.data(), qsizetype(text.size())).simplified();
    s.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return CString(s.left(length));
}

QDateTime injectionTime(const std::string& stamp)
{
    // YYYYMMDDhhmmss followed by the offset from UTC, ±hhmm.
    QDateTime local =
        QDateTime::fromString(QString::fromLatin1(stamp.substr(0, 14).c_str()), "yyyyMMddHHmmss");
    if (!local.isValid())
        return {};
    int offsetSeconds = 0;
    if (stamp.size() >= 19 && (stamp[14] == '+' || stamp[14] == '-')) {
        const int hhmm = QString::fromLatin1(stamp.substr(15, 4).c_str()).toInt();
        offsetSeconds = (hhmm / 100 * 3600 + hhmm % 100 * 60) * (stamp[14] == '-' ? -1 : 1);
    }
    local.setTimeZone(QTimeZone(offsetSeconds));
    return local.toUTC();
}

CString currentUser()
{
    const ProjectContext* context = ProjectContext::Current();
    return context ? context->UserName() : CString();
}

int storeSet(const CString& source, const AiaChromatogram& first, const QDateTime& when, SampleSetDB& set,
             VialDB& vial, InjectionDB& injection)
{
    const std::string name = QFileInfo(source.toQString()).completeBaseName().toStdString();
    set.name = fitText(name, kNameColumn);
    set.acquired = when;
    set.acquiredBy = currentUser();
    if (const int rc = set.Store(); rc != 0)
        return rc;
    vial.sampleSetId = set.id;
    vial.position = "1";
    vial.sampleName = fitText(first.sampleName.empty() ? name : first.sampleName, kNameColumn);
    vial.label = fitText(first.sampleId, kNameColumn);
    if (const int rc = vial.Store(); rc != 0)
        return rc;
    injection.sampleSetId = set.id;
    injection.vialId = vial.id;
    injection.injected = when;
    return injection.Store();
}

int storeChannel(const InjectionDB& injection, AiaChromatogram& c, const QDateTime& when, IDENT& id)
{
    Chrom2D chrom;
    chrom.injId = injection.id;
    chrom.sampleSetId = injection.sampleSetId;
    chrom.channel = fitText(c.detectorName.empty() ? std::string("Imported") : c.detectorName, kNameColumn);
    chrom.units = fitText(c.detectorUnit, kUnitsColumn);
    chrom.startTime = c.startMinutes;
    chrom.sampleInterval = c.intervalMinutes;
    chrom.acquired = when;
    chrom.values = std::move(c.values);
    const int rc = chrom.Store();
    id = chrom.id;
    return rc;
}

} // namespace

namespace ImportedInjection {

int Store(const CString& source, std::vector<AiaChromatogram>& channels, IDENT& injectionId, Ids& chromIds)
{
    injectionId = GetNULL_IDENT();
    chromIds.clear();
    if (channels.empty())
        return 0;
    const QDateTime when = injectionTime(channels.front().injectionStamp);
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    SampleSetDB set;
    VialDB vial;
    InjectionDB injection;
    int rc = storeSet(source, channels.front(), when, set, vial, injection);
    for (std::size_t i = 0; rc == 0 && i < channels.size(); ++i) {
        IDENT id = GetNULL_IDENT();
        rc = storeChannel(injection, channels[i], when, id);
        chromIds.Add(id);
    }
    rc = transaction.End(rc);
    if (rc != 0) {
        chromIds.clear();
        return rc;
    }
    injectionId = injection.id;
    return 0;
}

} // namespace ImportedInjection
