/*
 * Collects what a report shows of one object into plain values, so that painting needs no
 * database. Load picks the reading by kind, and the two helpers append info lines in the order in
 * which they will be printed. In Load's switch a successful case returns at once, while a failed
 * read breaks out to the "Not readable" line at the end.
 */
#include "ReportObject.h"

#include <model/data/Chrom2D.h>
#include <model/data/InjectionDB.h>
#include <model/data/Method.h>
#include <model/data/Result.h>
#include <model/data/VialDB.h>

namespace {

void addInjectionInfo(ReportObject& object, quint32 injectionId)
{
    // Adds nothing when the injection cannot be read, which Load uses as a sign of failure; an
    // unreadable vial only drops the sample and vial lines.
    InjectionDB injection;
    if (ModelDb::IsNull(injectionId) || injection.Fetch(injectionId) != 0)
        return;
    VialDB vial;
    if (!ModelDb::IsNull(injection.vialId) && vial.Fetch(injection.vialId) == 0) {
        object.info.emplace_back("Sample", vial.sampleName);
        object.info.emplace_back("Vial", vial.position);
    }
    object.info.emplace_back("Injection", CString(QString::number(injection.number)));
    object.info.emplace_back("Injected", CString(injection.injected.toString(Qt::ISODate)));
    if (!injection.methSetName.IsEmpty())
        object.info.emplace_back("Method set", injection.methSetName);
    if (!injection.systemName.IsEmpty())
        object.info.emplace_back("System", injection.systemName);
}

void addChromatogram(ReportObject& object, const ChromDB& chrom)
{
    object.info.emplace_back("Channel", chrom.channel);
    // A chromatogram of another class adds its channel only; the values stay empty and the painter
    // writes "No chromatogram".
    if (const auto* trace = dynamic_cast<const Chrom2D*>(&chrom)) {
        object.startTime = trace->startTime;
        object.interval = trace->sampleInterval;
        object.values = trace->values;
        object.units = trace->units;
    }
}

} // namespace

ReportObject ReportObject::Load(quint32 id, int kind)
{
    ReportObject object;
    object.id = id;
    object.kind = kind;
    switch (kind) {
    case 3: {
        std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(id);
        if (!chrom)
            break;
        addInjectionInfo(object, chrom->injId);
        addChromatogram(object, *chrom);
        return object;
    }
    case 4: {
        std::unique_ptr<Result> result = Result::FetchPoly(id);
        if (!result)
            break;
        addInjectionInfo(object, result->injId);
        object.info.emplace_back("Processing method", result->procMethName);
        object.info.emplace_back("Processed", CString(result->processed.toString(Qt::ISODate)));
        // A result without a chromatogram is still reported with its peaks.
        if (ChromDB* chrom = result->FetchChrom2D())
            addChromatogram(object, *chrom);
        // Set even when the list is empty, so that the table says "No peaks" and not "No result".
        object.hasPeaks = true;
        for (const Peak& peak : result->peaks)
            object.peaks.push_back({peak.name, peak.retentionTime, peak.area, peak.height, peak.amount});
        return object;
    }
    case 20:
        addInjectionInfo(object, id);
        // The helper returns no code, so missing info lines are what shows that the injection was
        // not read.
        if (object.info.empty())
            break;
        return object;
    case 17:
        object.info.emplace_back("Method", Method::NameFromID(id));
        return object;
    default:
        object.info.emplace_back("Object", CString(QString::number(id)));
        return object;
    }
    object.info.emplace_back("Not readable", CString(QString::number(id)));
    return object;
}
