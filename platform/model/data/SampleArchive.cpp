/*
 * Looks a vial up in the shared schema's archive records by vial id and project name, ignoring the
 * case of the name, then compares project creation times to the second.
 */
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <model/data/SampleArchive.h>

int SampleArchive::IsSampleArchived(quint32 vialId, const CString& project, const QDateTime& projectCreated)
{
    const ProjectContext* context = ProjectContext::Current();
    SqlConnection* shared = context != nullptr ? context->Shared() : nullptr;
    if (shared == nullptr || vialId == 0 || ModelDb::IsNull(vialId))
        return 0;
    SqlCursor cursor(false, shared);
    if (cursor.Execute(QStringLiteral("SELECT PROJECT_CREATED FROM SAMPLEARCHIVE "
                                      "WHERE VIAL_ID = :vial AND UPPER(PROJECT) = UPPER(:project)"),
                       {{"vial", ModelDb::Id(vialId)}, {"project", project.toQString()}}) != 0)
        return 0;
    while (cursor.Fetch() == 0) {
        // The back ends keep times to different fractions of a second.
        const QDateTime created = cursor.DateTime(0);
        // Several records may match the name, so the loop goes on until a creation time fits.
        // Times ending in 07.250 and 07.900 seconds count as equal; a record without a time
        // matches any project.
        if (!projectCreated.isValid() || cursor.IsNull(0) ||
            created.toSecsSinceEpoch() == projectCreated.toSecsSinceEpoch())
            return 1;
    }
    return 0;
}
