/*
 * Moves a plate definition to and from an archive and loads one by name from the project database.
 * Both ways of reading gather the values first and replace the target only at the end, so a
 * failure leaves it as it was.
 */
#include "PlateDef.h"

#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>

namespace {

// No autosampler holds more positions along one side.
constexpr int kMaxPositionsPerSide = 1000;

bool plausible(int count)
{
    return count >= 1 && count <= kMaxPositionsPerSide;
}

} // namespace

PlateDef::PlateDef(const CString& plateName, int plateRows, int plateColumns, int plateNumbering, int first)
    : name(plateName), rows(plateRows), columns(plateColumns), numbering(plateNumbering), firstNumber(first)
{
}

void PlateDef::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The casts fix the stored width at 32 bits, whatever the size of int.
        ar << name << static_cast<int32_t>(rows) << static_cast<int32_t>(columns)
           << static_cast<int32_t>(numbering) << static_cast<int32_t>(firstNumber);
        return;
    }
    CString readName;
    int32_t readRows = 0;
    int32_t readColumns = 0;
    int32_t readNumbering = 0;
    int32_t readFirst = 0;
    ar >> readName >> readRows >> readColumns >> readNumbering >> readFirst;
    // With both sides held to 1000, the product of rows and columns that positions are counted
    // with stays at or below 1,000,000 and cannot overflow an int.
    if (!plausible(readRows) || !plausible(readColumns))
        AfxThrowArchiveException(CArchiveException::badIndex);
    *this = PlateDef(readName, readRows, readColumns, readNumbering, readFirst);
}

int PlateDef::Fetch(SqlConnection& connection, const CString& plateName, PlateDef& out)
{
    SqlCursor cursor(false, &connection);
    const int rc = cursor.Execute(
        QStringLiteral(
            "SELECT PLATEROWS, PLATECOLUMNS, NUMBERING, FIRSTNUMBER FROM PLATEDEFS WHERE NAME = :n"),
        {{"n", plateName.toQString()}});
    if (rc != 0)
        return rc;
    if (const int fetched = cursor.Fetch(); fetched != 0)
        return fetched;
    // The indexes follow the column order of the SELECT, so the two must change together.
    out = PlateDef(plateName, cursor.Int(0), cursor.Int(1), cursor.Int(2), cursor.Int(3));
    return 0;
}
