// The framework's named maps and the typed pointer map over them.
#pragma once

#include "CMap.h"
#include "CString.h"

#include <cstdint>

class CMapStringToOb : public CMap<CString, const CString&, CObject*, CObject*>
{
    DECLARE_SERIAL(CMapStringToOb)
public:
    using CMap::CMap;
};

// Dynamic only, as are the other maps to void*: the addresses they hold have no meaning outside
// the running process.
class CMapStringToPtr : public CMap<CString, const CString&, void*, void*>
{
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    using CMap::CMap;
};

class CMapStringToString : public CMap<CString, const CString&, CString, const CString&>
{
    DECLARE_SERIAL(CMapStringToString)
public:
    using CMap::CMap;
};

class CMapWordToPtr : public CMap<uint16_t, uint16_t, void*, void*>
{
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    using CMap::CMap;
};

class CMapWordToOb : public CMap<uint16_t, uint16_t, CObject*, CObject*>
{
    DECLARE_SERIAL(CMapWordToOb)
public:
    using CMap::CMap;
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    using CMap::CMap;
};

// Adds no state, only casts around an untyped map. The static_cast to VALUE is not checked at run
// time, so the caller must store only objects of that type.
template <class BASE_CLASS, class KEY, class VALUE> class CTypedPtrMap : public BASE_CLASS
{
    using BaseKey = typename BASE_CLASS::KeyType;
    using BaseValue = typename BASE_CLASS::ValueType;

public:
    using BASE_CLASS::BASE_CLASS;

    bool Lookup(KEY key, VALUE& value) const
    {
        // A separate variable of the base's type is needed because VALUE& cannot bind to it; the
        // caller's value stays unchanged when the key is missing.
        BaseValue found{};
        if (!BASE_CLASS::Lookup(key, found)) {
            return false;
        }
        value = static_cast<VALUE>(found);
        return true;
    }
    // Refers to the slot in the map, so an assignment through it changes the stored value.
    VALUE& operator[](KEY key) { return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key)); }
    void SetAt(KEY key, VALUE value) { BASE_CLASS::SetAt(key, value); }
    bool RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const
    {
        // Key and value are fetched in the base's types and then converted, while pos goes
        // straight through for the base to update.
        BaseKey k{};
        BaseValue found{};
        BASE_CLASS::GetNextAssoc(pos, k, found);
        key = static_cast<KEY>(k);
        value = static_cast<VALUE>(found);
    }
};
