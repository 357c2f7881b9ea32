/*
 * Answers class questions by following chains of static class records, and creates objects by name
 * through one map for the whole process. Registration objects fill that map during static
 * initialisation, and lookups by name read it under the same mutex.
 */
#include "CObject.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

struct Registry
{
    std::mutex mutex;
    std::map<std::string, const CRuntimeClass*, std::less<>> byName;
};

Registry& registry()
{
    // Built on first use, so registrations made during static initialisation in other source files
    // find the map ready, whatever order they run in.
    static Registry r;
    return r;
}

} // namespace

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFFu, nullptr,
                                             nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* rc) const
{
    return GetRuntimeClass()->IsDerivedFrom(rc);
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // The walk starts at the class itself, so a class counts as derived from itself. Records are
    // compared by address, not by name.
    for (const CRuntimeClass* rc = this; rc != nullptr; rc = rc->m_pBaseClass) {
        if (rc == base) {
            return true;
        }
    }
    return false;
}

void CRuntimeClass::Register(const CRuntimeClass* rc)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Only the pointer is kept, so the record must outlive the map's use; a second class of the
    // same name replaces the first.
    r.byName[rc->m_lpszClassName] = rc;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (className == nullptr) {
        return nullptr;
    }
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.byName.find(std::string_view(className));
    return it == r.byName.end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(const char* className)
{
    const CRuntimeClass* rc = FromName(className);
    return rc ? rc->CreateObject() : nullptr;
}
