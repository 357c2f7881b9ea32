// What the clipboard tests carry: an object list of one project, written as an archive object with its
// class name, and a second serialisable class that a receiver must refuse in its place.
#pragma once

#include <QtCore/QByteArray>
#include <cstdint>
#include <framework/core/CArchive.h>
#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <vector>

namespace cliptest {

class IdList : public CObject
{
    DECLARE_SERIAL(IdList)
public:
    int32_t kind = 0;
    CString project;
    std::vector<uint32_t> ids;
    void Serialize(CArchive& ar) override;
    bool operator==(const IdList& other) const
    {
        return kind == other.kind && project == other.project && ids == other.ids;
    }
};

class OtherThing : public CObject
{
    DECLARE_SERIAL(OtherThing)
public:
    int32_t value = 0;
    void Serialize(CArchive& ar) override;
};

IdList sampleIds();
// The archive of an object, as the clipboard carries it.
QByteArray archiveOf(const CObject& object);
// Loads an IdList from an archive, refusing any other class (CArchiveException).
IdList loadIds(CMemFile& file);

inline const char* const kIdListFormat = "Clipboard ID List";

} // namespace cliptest
