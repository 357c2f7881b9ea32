/*
 * Picks the class for a processing type, and stores and loads the body that the processing-method
 * classes share. WriteBody puts a format number first and ReadBody uses it to decide which later
 * fields to expect, so both must keep the same order, and new fields go at the end under a higher
 * format. Subclasses with data of their own call these two first and append theirs.
 */
#include <model/data/ModelDb.h>
#include <model/data/ModelStream.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethMS.h>
#include <model/data/ProcMethPDA.h>

IMPLEMENT_DYNCREATE(ProcMeth, Method)

namespace {
// 2 adds the pattern-match regions; a method of format 1 reads without any. 3 adds the libraries, 4 the
// pattern reference.
constexpr quint16 kProcMethFormat = 4;
} // namespace

static QDataStream& operator<<(QDataStream& out, const PatMatchRegion& region)
{
    // The triple carries no version of its own, so a change to it needs a higher kProcMethFormat.
    return out << region.name << region.time << region.second;
}

static QDataStream& operator>>(QDataStream& in, PatMatchRegion& region)
{
    return in >> region.name >> region.time >> region.second;
}

ProcMeth::ProcMeth() : Method(kProcessingMethod), secondId(GetNULL_IDENT()) {}

std::unique_ptr<ProcMeth> ProcMeth::Make(int processingType)
{
    std::unique_ptr<ProcMeth> method;
    switch (processingType) {
    case kGpcType:
    case kGpcvType:
        method = std::make_unique<ProcMethGPC>();
        break;
    case kPdaType:
        method = std::make_unique<ProcMethPDA>();
        break;
    case kMsType:
        method = std::make_unique<ProcMethMS>();
        break;
    default:
        method = std::make_unique<ProcMethLC>();
        break;
    }
    // The type is kept beside the class because types can share one: 5 and 6 both make a
    // ProcMethGPC.
    method->processingType = processingType;
    return method;
}

void ProcMeth::WriteBody(QDataStream& out) const
{
    out << kProcMethFormat << qint32(processingType) << quint32(secondId) << quint32(flags)
        << qint32(parameterFormat) << parameters << patternRegions << msLibraries
        << patternReference << qint32(patternReferenceSet);
}

bool ProcMeth::ReadBody(QDataStream& in)
{
    quint16 format = 0;
    qint32 type = 0, paramFormat = 0;
    quint32 second = 0, flagWord = 0;
    if (!ReadFormat(in, kProcMethFormat, format))
        return false;
    in >> type >> second >> flagWord >> paramFormat >> parameters;
    // Cleared before the format test, so that loading a format 1 body into a used object leaves no
    // regions from its earlier content.
    patternRegions.clear();
    if (format >= 2)
        in >> patternRegions;
    msLibraries.clear();
    if (format >= 3)
        in >> msLibraries;
    patternReference = CString();
    qint32 referenceSet = 0;
    if (format >= 4)
        in >> patternReference >> referenceSet;
    patternReferenceSet = referenceSet;
    processingType = type;
    secondId = second;
    flags = flagWord;
    parameterFormat = paramFormat;
    // The stream keeps its first failure, so one test covers the reads above; on false the fields
    // may already be overwritten.
    return in.status() == QDataStream::Ok;
}
