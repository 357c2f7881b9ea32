/*
 * Stores 3D data as a chromatogram row and a series of blocks of up to 512 spectra, and reads back
 * all of it or just a range. Store writes the row and its blocks in one transaction. LoadData is
 * LoadSpectra over the whole run, and both rely on id, pointCount and wavelengthCount being set
 * from the row beforehand.
 */
#include <model/data/Chrom3D.h>

#include <model/data/ChromData.h>
#include <model/data/ModelStatus.h>

#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>

IMPLEMENT_DYNCREATE(Chrom3D, ChromDB)

int Chrom3D::Store()
{
    if (!ModelDb::IsNull(id))
        return MODEL_WRONG_KIND;
    // The values must form whole spectra, since the spectrum count is a division by
    // wavelengthCount.
    if (wavelengthCount <= 0 || values.size() % std::size_t(wavelengthCount) != 0)
        return MODEL_CORRUPT;
    if (dataType != kMS)
        dataType = kPDA;
    const std::size_t spectra = SpectrumCount();
    // Counts spectra, not single values; LoadSpectra checks its range against it.
    pointCount = qint64(spectra);
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    int rc = insertRow();
    SqlCursor cursor;
    if (rc == 0)
        rc = cursor.Prepare(
            QStringLiteral("INSERT INTO CHROMDATA (CHROM_ID, BLOCK_NO, FIRST_ROW, ROW_COUNT, DATA) "
                           "VALUES (:id, :block, :first, :count, :data)"));
    // 1200 spectra give blocks 0, 1 and 2, starting at 0, 512 and 1024 and holding 512, 512 and
    // 176. The first failing step ends the loop, and its status goes to the transaction's end.
    for (std::size_t first = 0, block = 0; rc == 0 && first < spectra; first += kSpectraPerBlock, ++block) {
        const std::size_t count = std::min(kSpectraPerBlock, spectra - first);
        const ChromData::Shape shape{ChromData::Layout::SpectrumBlock, count, std::size_t(wavelengthCount)};
        rc = cursor.Bind(QStringLiteral("id"), ModelDb::Id(id));
        if (rc == 0)
            rc = cursor.Bind(QStringLiteral("block"), int(block));
        if (rc == 0)
            rc = cursor.Bind(QStringLiteral("first"), qint64(first));
        if (rc == 0)
            rc = cursor.Bind(QStringLiteral("count"), qint64(count));
        if (rc == 0)
            rc = cursor.Bind(QStringLiteral("data"), ChromData::Encode(shape, Spectrum(first)));
        if (rc == 0)
            rc = cursor.Execute();
    }
    rc = transaction.End(rc);
    if (rc != 0)
        id = GetNULL_IDENT();
    return rc;
}

int Chrom3D::LoadData()
{
    values.clear();
    const int rc = LoadSpectra(0, std::size_t(pointCount), values);
    if (rc != 0)
        values.clear();
    return rc;
}

// On failure `out` may hold the spectra read so far; LoadData clears them for its own callers.
int Chrom3D::LoadSpectra(std::size_t first, std::size_t count, std::vector<double>& out) const
{
    out.clear();
    if (count == 0)
        return 0;
    if (wavelengthCount <= 0 || first + count > std::size_t(pointCount))
        return MODEL_NOT_FOUND;
    const std::size_t width = std::size_t(wavelengthCount);
    out.reserve(count * width);
    SqlCursor cursor;
    cursor.PreferBinaryResults();
    // Ordered by the key, whose block numbers follow the first rows: ordering by FIRST_ROW made SQLite
    // copy every block through a sorter first, which took 95% of the load.
    int rc = cursor.Execute(
        QStringLiteral("SELECT FIRST_ROW, DATA FROM CHROMDATA WHERE CHROM_ID = :id "
                       "AND FIRST_ROW < :end AND FIRST_ROW + ROW_COUNT > :first ORDER BY BLOCK_NO"),
        {{"id", ModelDb::Id(id)}, {"end", qint64(first + count)}, {"first", qint64(first)}});
    std::size_t next = first; // the first spectrum not yet read
    while (rc == 0 && (rc = cursor.Fetch()) == 0) {
        const std::size_t blockFirst = std::size_t(cursor.Int(0));
        ChromData::Shape shape;
        // Each block must cover the next spectrum wanted, so a gap between blocks is reported as
        // corrupt, and `take` is at least 1.
        if (ChromData::ReadShape(cursor, 1, ChromData::Layout::SpectrumBlock, shape) != 0 ||
            shape.columns != width || blockFirst > next || blockFirst + shape.rows <= next)
            return MODEL_CORRUPT;
        // Only the spectra asked for, straight from the block into `out`.
        const std::size_t take = std::min(blockFirst + shape.rows, first + count) - next;
        // For 500 spectra from 600, the block at 512 gives 424 from its row 88, and the one at
        // 1024 gives the last 76.
        if (ChromData::ReadRows(cursor, 1, shape, next - blockFirst, take, out) != 0)
            return MODEL_CORRUPT;
        next += take;
    }
    if (rc != SQL_NO_DATA)
        return rc;
    // Running out of blocks early means the end of the range is missing.
    return next == first + count ? 0 : MODEL_CORRUPT;
}
