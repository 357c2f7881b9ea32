// The framework's named arrays and the typed pointer array over them. The serialisable ones store a
// count and then their elements, as MFC stored them.
#pragma once

#include "CArray.h"
#include "CString.h"

#include <cstdint>

class CObArray : public CArray<CObject*, CObject*>
{
    DECLARE_SERIAL(CObArray)
};

class CPtrArray : public CArray<void*, void*>
{
    DECLARE_DYNAMIC(CPtrArray)
};

class CStringArray : public CArray<CString, const CString&>
{
    DECLARE_SERIAL(CStringArray)
};

class CDWordArray : public CArray<uint32_t, uint32_t>
{
    DECLARE_SERIAL(CDWordArray)
};

class CUIntArray : public CArray<unsigned int, unsigned int>
{
    DECLARE_DYNAMIC(CUIntArray)
};

class CWordArray : public CArray<uint16_t, uint16_t>
{
    DECLARE_SERIAL(CWordArray)
};

class CByteArray : public CArray<uint8_t, uint8_t>
{
    DECLARE_SERIAL(CByteArray)
};

// A typed view of an array of object or untyped pointers. The element reference of ElementAt and
// operator[] is the stored pointer seen as TYPE, as the framework's code expects.
template <class BASE_CLASS, class TYPE> class CTypedPtrArray : public BASE_CLASS
{
public:
    using BASE_CLASS::BASE_CLASS;

    TYPE GetAt(int index) const { return static_cast<TYPE>(BASE_CLASS::GetAt(index)); }
    TYPE& ElementAt(int index) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(index)); }
    TYPE operator[](int index) const { return GetAt(index); }
    TYPE& operator[](int index) { return ElementAt(index); }
    void SetAt(int index, TYPE element) { BASE_CLASS::SetAt(index, element); }
    void SetAtGrow(int index, TYPE element) { BASE_CLASS::SetAtGrow(index, element); }
    int Add(TYPE element) { return BASE_CLASS::Add(element); }
    int Append(const CTypedPtrArray& other) { return BASE_CLASS::Append(other); }
    void Copy(const CTypedPtrArray& other) { BASE_CLASS::Copy(other); }
    void InsertAt(int index, TYPE element, int count = 1) { BASE_CLASS::InsertAt(index, element, count); }
    void InsertAt(int startIndex, CTypedPtrArray* other) { BASE_CLASS::InsertAt(startIndex, other); }
};
