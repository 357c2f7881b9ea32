/*
 * Keeps the rows of one injection in step with its InjectionRecord, whose ids and storedRows tell
 * each call what is already done. EnsureRows has to succeed before WriteData, because the blocks
 * and fractions are stored under the ids it puts in the record. WriteData may then run any number
 * of times: each run replaces the unfinished tail of a trace, and only a commit moves storedRows
 * forward. CheckRows, ReadStored and BreakOff work on rows that exist already and leave the record
 * unchanged. Functions return 0 or a failure code, and later steps are skipped once one has
 * failed.
 */
#include "InjectionStore.h"

#include <algorithm>
#include <base/data/SqlCursor.h>
#include <cmath>
#include <model/data/Chrom2D.h>
#include <model/data/Chrom3D.h>
#include <model/data/ChromData.h>
#include <model/data/FractionDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/ModelStatus.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialAmounts.h>
#include <model/data/VialDB.h>

namespace {

// The vial of the line, with what the line says of its sample, made once: the line's further injections
// come from the same vial.
int storeVial(InjectionRecord& r)
{
    // An earlier injection of the line may have made the vial already. While the shared value is
    // still null this copies a null id, and the vial is made below.
    if (ModelDb::IsNull(r.vialId) && r.lineVial)
        r.vialId = *r.lineVial;
    if (!ModelDb::IsNull(r.vialId))
        return 0;
    VialDB vial;
    vial.sampleSetId = r.setId;
    vial.position = r.line.platePosition;
    vial.sampleName = r.line.sampleName;
    vial.sampleType = r.line.VialSampleType();
    vial.label = r.line.label;
    vial.sampleAmount = r.line.sampleAmount;
    vial.dilution = r.line.dilution;
    // The vial and its amounts together, or neither: a vial stored without them would be made again.
    ModelDb::Transaction transaction;
    int rc = transaction.Status();
    if (rc == 0)
        rc = vial.Store();
    if (rc == 0)
        rc = VialAmounts::Store(vial.id, r.line.componentAmounts);
    rc = transaction.End(rc);
    // The id is taken over only after End reports success. Taken earlier, a vial that was rolled
    // back would leave an id without a row in the record and in every injection of the line.
    if (rc == 0) {
        r.vialId = vial.id;
        if (r.lineVial)
            *r.lineVial = vial.id;
    }
    return rc;
}

// The vial has a transaction of its own, so it stays when the injection's row cannot be stored.
// The record then holds vialId but no injectionId, and the next try goes straight to the
// injection.
int storeVialAndInjection(InjectionRecord& r)
{
    int rc = storeVial(r);
    if (rc != 0)
        return rc;
    InjectionDB injection;
    injection.sampleSetId = r.setId;
    injection.vialId = r.vialId;
    injection.number = r.injection;
    injection.volume = r.line.injVolume;
    injection.instMethId = r.instMethId;
    injection.methSetName = r.line.methSetName;
    injection.systemName = r.systemName;
    injection.injected = r.injected;
    rc = injection.Store();
    if (rc == 0)
        r.injectionId = injection.id;
    return rc;
}

// Makes the row without any data. The injection's row must exist first, since its id is copied
// here, and chromId is set only when the store succeeded, so a null id means the row is still to
// be made.
int storeEmptyChrom(const InjectionRecord& r, RecordTrace& t)
{
    std::unique_ptr<ChromDB> chrom;
    if (t.wavelengthCount > 0) {
        auto c3 = std::make_unique<Chrom3D>();
        c3->wavelengthStart = t.wavelengthStart;
        c3->wavelengthStep = t.wavelengthStep;
        c3->wavelengthCount = t.wavelengthCount;
        if (t.massSpectra)
            c3->dataType = ChromDB::kMS;
        chrom = std::move(c3);
    } else {
        chrom = std::make_unique<Chrom2D>();
    }
    chrom->injId = r.injectionId;
    chrom->sampleSetId = r.setId;
    chrom->instMethId = r.instMethId;
    chrom->channel = t.name;
    chrom->label = t.label;
    chrom->units = t.units;
    chrom->sampleInterval = t.interval;
    chrom->status = ChromStatus::kBeingAcquired;
    chrom->acquired = r.injected;
    // The cast must follow the same test on wavelengthCount that chose the class above.
    const int rc = t.wavelengthCount > 0 ? static_cast<Chrom3D*>(chrom.get())->Store()
                                         : static_cast<Chrom2D*>(chrom.get())->Store();
    if (rc == 0)
        t.chromId = chrom->id;
    return rc;
}

// `first` is the block's first row counted from the start of the trace, while shape.rows counts
// only the rows in this block. `values` must already point at that first row.
int insertBlock(SqlCursor& insert, quint32 chromId, int block, std::size_t first,
                const ChromData::Shape& shape, const double* values)
{
    return insert.Execute(
        QStringLiteral("INSERT INTO CHROMDATA (CHROM_ID, BLOCK_NO, FIRST_ROW, ROW_COUNT, DATA) "
                       "VALUES (:id, :block, :first, :count, :data)"),
        {{"id", ModelDb::Id(chromId)},
         {"block", block},
         {"first", qint64(first)},
         {"count", qint64(shape.rows)},
         {"data", ChromData::Encode(shape, values)}});
}

// Spectra sit in blocks of a fixed size from the first: whole blocks stored are never written again, and
// the block after them (still filling, or left by a write whose commit was not confirmed) is.
std::size_t firstRowToWrite(const RecordTrace& t, std::size_t rows)
{
    // A channel of single values is one block, so it is replaced from row 0 each time.
    if (t.wavelengthCount == 0)
        return 0;
    // The division rounds down to whole blocks. If a block held 100 spectra, 250 stored rows and
    // 320 to write would give 2 whole blocks and a start at row 200. The minimum covers data
    // shorter than what is stored: with 120 rows the start is 100, so the old rows beyond are
    // deleted too.
    const std::size_t whole = std::min(t.storedRows, rows) / Chrom3D::kSpectraPerBlock;
    return whole * Chrom3D::kSpectraPerBlock;
}

// Runs inside the transaction of WriteData: the delete, the inserts and the new point count belong
// together, and a failure between them would otherwise leave a trace with a hole. A row is one
// point or one whole spectrum, so `values` holds rows times width numbers, and an incomplete
// spectrum at the end is not counted.
int writeTrace(const RecordTrace& t, const std::vector<double>& values, int status)
{
    const std::size_t width = t.wavelengthCount > 0 ? std::size_t(t.wavelengthCount) : 1;
    const std::size_t rows = values.size() / width;
    const std::size_t from = firstRowToWrite(t, rows);
    SqlCursor cursor;
    // Deleting first makes a repeated write harmless: blocks left by a commit that was not
    // confirmed are replaced, not doubled.
    int rc =
        cursor.Execute(QStringLiteral("DELETE FROM CHROMDATA WHERE CHROM_ID = :id AND FIRST_ROW >= :from"),
                       {{"id", ModelDb::Id(t.chromId)}, {"from", qint64(from)}});
    // This block is inserted even when the channel has no values yet; a spectral trace without
    // rows gets no block.
    if (rc == 0 && t.wavelengthCount == 0)
        rc = insertBlock(cursor, t.chromId, 0, 0, {ChromData::Layout::Channel, rows, 1}, values.data());
    // Block numbers carry on from the whole blocks kept. With 100 spectra to a block, a start at
    // row 200 and 320 rows, this writes block 2 with rows 200 to 299 and block 3 with the
    // remaining 20.
    for (std::size_t first = from, block = from / Chrom3D::kSpectraPerBlock;
         rc == 0 && t.wavelengthCount > 0 && first < rows; first += Chrom3D::kSpectraPerBlock, ++block) {
        const ChromData::Shape shape{ChromData::Layout::SpectrumBlock,
                                     std::min(Chrom3D::kSpectraPerBlock, rows - first), width};
        rc = insertBlock(cursor, t.chromId, int(block), first, shape, values.data() + first * width);
    }
    // ReadStored loads as many spectra as this count says, so it has to change together with the
    // blocks.
    if (rc == 0)
        rc = cursor.Execute(
            QStringLiteral("UPDATE CHROMATOGRAM SET POINT_COUNT = :count, STATUS = :status WHERE ID = :id"),
            {{"count", qint64(rows)}, {"status", status}, {"id", ModelDb::Id(t.chromId)}});
    return rc;
}

// The fractions the collector took from what was acquired; they are known once the injection has ended.
int storeFractions(const InjectionRecord& r,
                   const std::function<const std::vector<double>&(std::size_t)>& values)
{
    // The caller must have checked that there is a collection.
    const FractionCollection& c = *r.collection;
    std::vector<std::pair<std::size_t, double>> shapes;
    for (std::size_t k = 0; k < r.traces.size(); ++k) {
        const RecordTrace& t = r.traces[k];
        shapes.emplace_back(values(k).size() / (t.wavelengthCount > 0 ? std::size_t(t.wavelengthCount) : 1),
                            t.interval);
    }
    // A trace number that is negative or past the last trace means no channel is watched. The
    // fractions are then worked out from an empty signal with interval 0, and their rows keep no
    // chromatogram or indices.
    const bool watched = c.trace >= 0 && std::size_t(c.trace) < r.traces.size();
    const std::vector<double> none;
    std::vector<FractionDB> rows;
    for (const CollectedFraction& f :
         CollectFractions(c, watched ? values(std::size_t(c.trace)) : none,
                          watched ? r.traces[std::size_t(c.trace)].interval : 0.0, RunMinutes(shapes))) {
        FractionDB row;
        row.name = CString(f.position);
        row.startTime = f.start;
        row.endTime = f.end;
        row.tube = f.tube;
        row.peakNum = f.peak;
        // Its first and last point on the watched channel, which the review marks; the end is the point
        // after the last one collected.
        if (watched && r.traces[std::size_t(c.trace)].interval > 0.0) {
            const RecordTrace& t = r.traces[std::size_t(c.trace)];
            row.chromId = t.chromId;
            // Rounding keeps a quotient just below a whole number from losing a point. With 0.5
            // minutes between points, a fraction from 2.0 to 5.0 covers points 4 to 9. One from
            // 2.0 to 2.1 would end at point 3, before its start, so the maximum makes it 4.
            row.firstIndex = int(std::lround(f.start / t.interval));
            row.lastIndex = std::max(row.firstIndex, int(std::lround(f.end / t.interval)) - 1);
        }
        rows.push_back(row);
    }
    return FractionDB::StoreOfInjection(r.injectionId, rows);
}

} // namespace

namespace InjectionStore {

// Keeps "not its own" apart from "could not ask": a missing or mismatched row gives kForeignRows,
// while other database failures are returned as they are.
int CheckRows(const InjectionRecord& record)
{
    SampleSetDB set;
    int rc = set.Fetch(record.setId);
    if (rc == MODEL_NOT_FOUND || (rc == 0 && set.systemName != record.systemName))
        return kForeignRows;
    // Without an injection id there is nothing more to compare, so the check of the set decides.
    if (rc != 0 || ModelDb::IsNull(record.injectionId))
        return rc;
    InjectionDB injection;
    rc = injection.Fetch(record.injectionId);
    if (rc == MODEL_NOT_FOUND || (rc == 0 && injection.sampleSetId != record.setId))
        return kForeignRows;
    for (const RecordTrace& t : record.traces) {
        // A null id is a chromatogram not made yet, which is allowed. After a failure the
        // remaining traces are passed over and that failure is returned.
        if (rc != 0 || ModelDb::IsNull(t.chromId))
            continue;
        const std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(t.chromId, &rc);
        if (rc == MODEL_NOT_FOUND ||
            (rc == 0 && (!chrom || chrom->injId != record.injectionId || chrom->sampleSetId != record.setId ||
                         chrom->channel != t.name)))
            return kForeignRows;
    }
    return rc;
}

int ReadStored(const RecordTrace& t, int& status, std::vector<double>& values)
{
    int rc = 0;
    const std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(t.chromId, &rc);
    if (rc != 0 || !chrom)
        return rc != 0 ? rc : MODEL_NOT_FOUND;
    status = chrom->status;
    values.clear();
    // The class of the stored row decides how it is read, not the wavelengthCount of the trace.
    if (auto* spectra = dynamic_cast<Chrom3D*>(chrom.get()))
        return spectra->LoadSpectra(0, std::size_t(spectra->pointCount), values);
    auto* points = static_cast<Chrom2D*>(chrom.get());
    rc = points->LoadData();
    values = std::move(points->values);
    return rc;
}

// The status is tested in the UPDATE itself, so a chromatogram that already has a final status
// keeps it.
int BreakOff(const RecordTrace& t)
{
    SqlCursor cursor;
    return cursor.Execute(
        QStringLiteral("UPDATE CHROMATOGRAM SET STATUS = :broken WHERE ID = :id AND STATUS = :acquiring"),
        {{"broken", ChromStatus::kBrokenOff},
         {"id", ModelDb::Id(t.chromId)},
         {"acquiring", ChromStatus::kBeingAcquired}});
}

// Each id enters the record as soon as its row is made, so a call after a failure resumes at the
// first one still null. The injection comes first because the chromatograms refer to it.
int EnsureRows(InjectionRecord& record)
{
    int rc = 0;
    if (ModelDb::IsNull(record.injectionId))
        rc = storeVialAndInjection(record);
    for (RecordTrace& t : record.traces)
        if (rc == 0 && ModelDb::IsNull(t.chromId))
            rc = storeEmptyChrom(record, t);
    return rc;
}

// `values` is called several times for the same trace, also after the commit, so it must give the
// same data throughout the call.
int WriteData(InjectionRecord& record, const std::function<const std::vector<double>&(std::size_t)>& values,
              int status)
{
    ModelDb::Transaction transaction;
    int rc = transaction.Status();
    for (std::size_t k = 0; rc == 0 && k < record.traces.size(); ++k)
        rc = writeTrace(record.traces[k], values(k), status);
    if (rc == 0 && status != ChromStatus::kBeingAcquired && record.collection)
        rc = storeFractions(record, values);
    rc = transaction.End(rc);
    // Raised only after the commit: after a rollback, a higher storedRows would make the next
    // write skip blocks the database does not have.
    for (std::size_t k = 0; rc == 0 && k < record.traces.size(); ++k) {
        RecordTrace& t = record.traces[k];
        t.storedRows = values(k).size() / (t.wavelengthCount > 0 ? std::size_t(t.wavelengthCount) : 1);
    }
    return rc;
}

} // namespace InjectionStore
