// The geometry of an autosampler plate: how many rows and columns of positions it has, how they are
// numbered and from which number. Plate definitions are kept in the project by name; layouts and run
// preferences hold a copy.
#pragma once

#include <framework/core/CString.h>

class CArchive;
class SqlConnection;

class PlateDef
{
public:
    CString name;
    int rows = 1;
    int columns = 1;
    int numbering = 0; // 0 row by row, 1 column by column
    int firstNumber = 1;

    PlateDef() = default;
    PlateDef(const CString& plateName, int plateRows, int plateColumns, int plateNumbering, int first);

    // Name, then the four layout values, each a 32-bit int. Reading refuses counts below 1 and throws
    // CArchiveException on a short or impossible record.
    void Serialize(CArchive& ar);

    // The definition stored under `plateName`; 0, SQL_NO_DATA when there is none, or a database code.
    static int Fetch(SqlConnection& connection, const CString& plateName, PlateDef& out);

    bool operator==(const PlateDef&) const = default;
};
