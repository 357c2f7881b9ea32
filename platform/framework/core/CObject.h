// The root of the framework's class tree: run-time class information, dynamic creation by class name
// and serialisation through CArchive.
#pragma once

#include <cstddef>
#include <cstdint>

class CArchive;
class CObject;

// Marks a schema number as versionable: loading accepts any stored schema and lets Serialize ask
// CArchive::GetObjectSchema which one it reads.
inline constexpr unsigned int VERSIONABLE_SCHEMA = 0x80000000u;

struct CRuntimeClass
{
    const char* m_lpszClassName;
    int m_nObjectSize;
    unsigned int m_wSchema; // 0xFFFF for classes that cannot be serialised
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    bool IsSerializable() const { return m_wSchema != 0xFFFFu; }

    // Classes that can be created by name register themselves at start-up (see IMPLEMENT_DYNCREATE).
    static const CRuntimeClass* FromName(const char* className);
    static CObject* CreateObject(const char* className);
    static void Register(const CRuntimeClass* rc);
};

// Registers a class at static-initialisation time; one instance per IMPLEMENT_DYNCREATE/SERIAL.
struct CClassRegistration
{
    explicit CClassRegistration(const CRuntimeClass* rc) { CRuntimeClass::Register(rc); }
};

class CObject
{
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* rc) const;
    bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static const CRuntimeClass class##class_name;                                                            \
    static const CRuntimeClass* GetThisClass() { return &class##class_name; }                                \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##class_name; }

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                                                           \
    DECLARE_DYNCREATE(class_name)                                                                            \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define KW_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, pfnNew)                               \
    const CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), \
                                                         schema, pfnNew, RUNTIME_CLASS(base_class_name)};

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    KW_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFFu, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    CObject* class_name::CreateObject() { return new class_name; }                                           \
    KW_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFFu, class_name::CreateObject)               \
    static const CClassRegistration kwRegister##class_name(&class_name::class##class_name);

// The extraction operator reads an object of the class (or a class derived from it) and refuses any
// other class found in the archive.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                               \
    CObject* class_name::CreateObject() { return new class_name; }                                           \
    KW_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)               \
    static const CClassRegistration kwRegister##class_name(&class_name::class##class_name);                 \
    CArchive& operator>>(CArchive& ar, class_name*& pOb)                                                     \
    {                                                                                                        \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                           \
        return ar;                                                                                           \
    }

template <class T>
T* DYNAMIC_DOWNCAST_impl(CObject* p)
{
    return p != nullptr && p->IsKindOf(RUNTIME_CLASS(T)) ? static_cast<T*>(p) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object) DYNAMIC_DOWNCAST_impl<class_name>(object)
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
