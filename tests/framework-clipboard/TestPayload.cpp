/*
 * Makes and reads the archive bytes that the clipboard tests pass around. archiveOf writes an
 * object behind its class header and loadIds reads it back as a copy, while each Serialize stores
 * and loads its fields in one order, which has to stay the same on both sides.
 */
#include "TestPayload.h"

#include <framework/core/Exceptions.h>
#include <memory>

namespace cliptest {

IMPLEMENT_SERIAL(IdList, CObject, 1)
IMPLEMENT_SERIAL(OtherThing, CObject, 1)

void IdList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kind << project;
        ar.WriteCount(ids.size());
        for (uint32_t id : ids)
            ar << id;
    } else {
        ar >> kind >> project;
        // ReadCount throws when the count exceeds the bytes left, so a forged count never reaches
        // resize.
        ids.resize(ar.ReadCount());
        for (uint32_t& id : ids)
            ar >> id;
    }
}

void OtherThing::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

IdList sampleIds()
{
    IdList list;
    list.kind = 18;
    list.project = "Zellner Säure 7";
    list.ids = {57, 4096, 0x80000001u};
    return list;
}

QByteArray archiveOf(const CObject& object)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store, 4096);
    ar.WriteObject(&object);
    ar.Close();
    return file.ToByteArray();
}

IdList loadIds(CMemFile& file)
{
    CArchive ar(&file, CArchive::load, 4096);
    std::unique_ptr<IdList> list(static_cast<IdList*>(ar.ReadNewObject(RUNTIME_CLASS(IdList))));
    // A stored null object is valid to the archive and comes back as a null pointer, so it has to
    // be refused here before the dereference.
    if (!list)
        AfxThrowArchiveException(CArchiveException::badClass);
    return *list;
}

} // namespace cliptest
