/*
 * Saves light-scattering calibrations and loads the newest one for a detector, solvent and system.
 * What is searched or read singly goes into columns, while the per-channel vectors and optical
 * values travel as one versioned binary body. One row in LSCALIB_DEF holds the calibration and one
 * row in LSCALIB links each result to it.
 */
#include <QIODevice>
#include <base/data/SqlCursor.h>
#include <model/data/LSCalibration.h>
#include <model/data/ModelStatus.h>
#include <model/data/ModelStream.h>

namespace {

constexpr quint16 kLsCalibrationFormat = 1;

// The order of the fields is the stored format and must match readLsCalibrationBody.
QByteArray lsCalibrationBody(const LSCalibration::Calibration& c)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out << kLsCalibrationFormat << c.angles << c.normalisations << c.wavelengthNm << c.solventIndex << c.dndc;
    return body;
}

// Besides a complete read, both vectors must be equally long, since they are paired by channel: 3
// angles with 2 normalisations are refused.
bool readLsCalibrationBody(const QByteArray& body, LSCalibration::Calibration& c)
{
    QDataStream in(body);
    quint16 format = 0;
    if (!ReadFormat(in, kLsCalibrationFormat, format))
        return false;
    in >> c.angles >> c.normalisations >> c.wavelengthNm >> c.solventIndex >> c.dndc;
    return in.status() == QDataStream::Ok && c.angles.size() == c.normalisations.size();
}

} // namespace

// Newest means the highest id, so only the first row is read. The caller's calibration is replaced
// only after the body has been read, and stays untouched on an error.
int LSCalibration::Fetch(const CString& detector, const CString& solvent, const CString& system,
                         Calibration& out)
{
    SqlCursor cursor;
    if (const int rc = cursor.Execute(
            QStringLiteral("SELECT ID, CONSTANT, BODY, CREATED FROM LSCALIB_DEF WHERE DETECTOR = :detector "
                           "AND SOLVENT = :solvent AND SYSTEM_NAME = :system ORDER BY ID DESC"),
            {{"detector", ModelDb::Text(detector)},
             {"solvent", ModelDb::Text(solvent)},
             {"system", ModelDb::Text(system)}}))
        return rc;
    if (cursor.Fetch() != 0)
        return MODEL_NOT_FOUND;
    Calibration c;
    c.id = ModelDb::IdAt(cursor, 0);
    c.detector = detector;
    c.solvent = solvent;
    c.system = system;
    c.constant = cursor.Double(1);
    c.created = ModelDb::DateAt(cursor, 3);
    if (!readLsCalibrationBody(cursor.Blob(2), c))
        return MODEL_CORRUPT;
    out = std::move(c);
    return 0;
}

int LSCalibration::Store(Calibration& calibration, const Ids& results)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    // The new id and time are written straight into the caller's object because the insert reads
    // them there; the old values are kept to undo that.
    const quint32 before = calibration.id;
    const QDateTime createdBefore = calibration.created;
    calibration.created = ModelDb::Now();
    int rc = ModelDb::NextId(calibration.id);
    SqlCursor cursor(true);
    if (rc == 0)
        rc = cursor.Execute(
            QStringLiteral("INSERT INTO LSCALIB_DEF (ID, DETECTOR, SOLVENT, SYSTEM_NAME, CONSTANT, "
                           "BODY, CREATED) VALUES (:id, :detector, :solvent, :system, :constant, "
                           ":body, :created)"),
            {{"id", ModelDb::Id(calibration.id)},
             {"detector", ModelDb::Text(calibration.detector)},
             {"solvent", ModelDb::Text(calibration.solvent)},
             {"system", ModelDb::Text(calibration.system)},
             {"constant", calibration.constant},
             {"body", lsCalibrationBody(calibration)},
             {"created", calibration.created}});
    // Stops at the first link that fails; an empty list stores the calibration alone.
    for (std::size_t i = 0; rc == 0 && i < results.size(); ++i)
        rc = cursor.Execute(QStringLiteral("INSERT INTO LSCALIB (ID, RES_ID) VALUES (:id, :result)"),
                            {{"id", ModelDb::Id(calibration.id)}, {"result", ModelDb::Id(results[i])}});
    rc = transaction.End(rc);
    // Also covers a failure reported by the end of the transaction itself.
    if (rc != 0) {
        calibration.id = before;
        calibration.created = createdBefore;
    }
    return rc;
}
