/*
 * Keeps an evenly sampled channel in the database as a chromatogram row plus a single data block,
 * number 0. Store writes both in one transaction, and LoadData reads the block back and checks it
 * against pointCount, so the row's fields must be loaded first. Sample times are never stored but
 * derived from the start time and interval.
 */
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <model/data/Chrom2D.h>
#include <model/data/ChromData.h>
#include <model/data/ModelStatus.h>

IMPLEMENT_DYNCREATE(Chrom2D, ChromDB)

std::vector<double> Chrom2D::Times() const
{
    std::vector<double> times(values.size());
    // With a start of 0.5 and an interval of 0.1 the third value lies at 0.7; timeOffset is not
    // added.
    for (std::size_t i = 0; i < times.size(); ++i)
        times[i] = startTime + sampleInterval * double(i);
    return times;
}

std::weak_ptr<const std::vector<double>> Chrom2D::ValuesWatch() const
{
    if (!m_life.token)
        m_life.token = std::make_shared<const char>();
    // The pointer shares the token's lifetime, not the vector's: locking it does not keep the
    // values alive once this object is gone.
    return std::shared_ptr<const std::vector<double>>(m_life.token, &values);
}

int Chrom2D::Store()
{
    if (!ModelDb::IsNull(id))
        return MODEL_WRONG_KIND;
    dataType = k2D;
    pointCount = qint64(values.size());
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    int rc = insertRow();
    if (rc == 0) {
        SqlCursor cursor;
        rc = cursor.Execute(
            QStringLiteral("INSERT INTO CHROMDATA (CHROM_ID, BLOCK_NO, FIRST_ROW, ROW_COUNT, DATA) "
                           "VALUES (:id, 0, 0, :count, :data)"),
            {{"id", ModelDb::Id(id)}, {"count", pointCount}, {"data", ChromData::EncodeChannel(values)}});
    }
    rc = transaction.End(rc);
    // A null id again marks the channel as not stored, so Store can be retried.
    if (rc != 0)
        id = GetNULL_IDENT();
    return rc;
}

int Chrom2D::LoadData()
{
    values.clear();
    SqlCursor cursor;
    int rc = cursor.SelectBlob(QStringLiteral("CHROMDATA"), QStringLiteral("DATA"),
                               {{"CHROM_ID", ModelDb::Id(id)}, {"BLOCK_NO", 0}});
    if (rc == 0)
        rc = cursor.Fetch();
    // A missing block is valid only for a channel of no points.
    if (rc == SQL_NO_DATA)
        return pointCount == 0 ? 0 : MODEL_CORRUPT;
    if (rc != 0)
        return rc;
    ChromData::Shape shape;
    rc = ChromData::ReadShape(cursor, 0, ChromData::Layout::Channel, shape);
    if (rc == 0 && qint64(shape.rows) != pointCount)
        rc = MODEL_CORRUPT;
    if (rc == 0)
        rc = ChromData::ReadRows(cursor, 0, shape, 0, shape.rows, values);
    if (rc != 0)
        values.clear();
    return rc;
}
