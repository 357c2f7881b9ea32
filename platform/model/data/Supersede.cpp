/*
 * Replaces a row with one conditional UPDATE, whose count of affected rows tells whether it was
 * still current.
 */
#include <model/data/Supersede.h>

#include <model/data/ModelDb.h>
#include <model/data/ModelStatus.h>

#include <base/data/SqlCursor.h>

namespace Supersede {

int Row(const char* table, quint32 oldId, quint32 newId)
{
    if (ModelDb::IsNull(oldId))
        return 0;
    SqlCursor cursor;
    int rc = cursor.Execute(QStringLiteral("UPDATE %1 SET SUPERSEDED = 1, SUPERSEDED_BY = :by "
                                           "WHERE ID = :id AND SUPERSEDED = 0")
                                .arg(QLatin1String(table)),
                            {{"by", ModelDb::Id(newId)}, {"id", ModelDb::Id(oldId)}});
    // An unknown id and an already replaced row both touch nothing and answer RESULT_SUPERSEDED; a
    // database error keeps its code.
    if (rc == 0 && cursor.RowsAffected() != 1)
        rc = RESULT_SUPERSEDED;
    return rc;
}

} // namespace Supersede
