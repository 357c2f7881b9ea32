// Whether a vial of a project was archived: the archive administration records each vial it took away in
// the shared schema. Deleting data whose vial is not archived loses it for good, so the tables ask first.
#pragma once

#include <QDateTime>
#include <framework/core/CString.h>
#include <model/data/ModelDb.h>

class SampleArchive
{
public:
    // 1 when the vial of `project` (made at `projectCreated`; an invalid time matches any) is archived,
    // 0 when not or when the archive cannot be read, so that the person is asked rather than not.
    static int IsSampleArchived(quint32 vialId, const CString& project, const QDateTime& projectCreated);
};
