/*
 * Streams a distribution's figures, slices and points, and lists the names of stored
 * distributions. The member order in each operator is the stored format, so a writer and its
 * reader must change together.
 */
#include <base/data/SqlCursor.h>
#include <model/data/Dists.h>
#include <model/data/ModelDb.h>
#include <model/data/ModelStream.h>

static QDataStream& operator<<(QDataStream& out, const GpcSliceRow& s)
{
    return out << s.time << s.height << s.molarMass << s.intrinsicViscosity << s.radius;
}

static QDataStream& operator>>(QDataStream& in, GpcSliceRow& s)
{
    return in >> s.time >> s.height >> s.molarMass >> s.intrinsicViscosity >> s.radius;
}

static QDataStream& operator<<(QDataStream& out, const GpcDistPoint& p)
{
    return out << p.log10M << p.differential << p.cumulative;
}

static QDataStream& operator>>(QDataStream& in, GpcDistPoint& p)
{
    return in >> p.log10M >> p.differential >> p.cumulative;
}

void Dists::Write(QDataStream& out) const
{
    out << mn << mw << mz << mz1 << mp << polydispersity << slices << points;
}

bool Dists::Read(QDataStream& in)
{
    in >> mn >> mw >> mz >> mz1 >> mp >> polydispersity >> slices >> points;
    // The status is checked once, after everything is read; on false the members may already have
    // been overwritten.
    return in.status() == QDataStream::Ok;
}

int Dists::GetNamedDists(std::vector<CString>& names)
{
    names.clear();
    SqlCursor cursor;
    // DISTINCT lists a name shared by several results once, and the join leaves out names found
    // only in superseded results.
    if (const int rc = cursor.Execute(
            QStringLiteral(
                "SELECT DISTINCT c.DIST_NAME FROM RESULT_CONTENT c JOIN RESULT r ON r.ID = c.RES_ID "
                "WHERE c.DIST_NAME IS NOT NULL AND r.SUPERSEDED = 0 ORDER BY c.DIST_NAME"),
            {}))
        return rc;
    while (cursor.Fetch() == 0)
        names.push_back(ModelDb::TextAt(cursor, 0));
    return 0;
}
