// How the template collections store their elements: through the archive's operators where the type
// has them (numbers, CString, CObject pointers), bitwise for other plain structures as MFC did, and
// not at all for untyped pointers. A program may specialise SerializeElements for a type of its own.
#pragma once

#include "CArchive.h"
#include "Exceptions.h"

#include <cstddef>
#include <type_traits>

// The fewest bytes SerializeElements stores for one element, which bounds the count a loader accepts.
template <class TYPE> constexpr size_t SmallestElementBytes()
{
    if constexpr (std::is_arithmetic_v<TYPE>) {
        return sizeof(TYPE);
    } else if constexpr (std::is_pointer_v<TYPE>) {
        return 2; // an object's null tag or reference
    } else if constexpr (requires(CArchive & ar, TYPE & e) { ar >> e; }) {
        return 1; // a string's length byte
    } else {
        return sizeof(TYPE); // stored bitwise
    }
}

template <class TYPE> void SerializeElements(CArchive& ar, TYPE* elements, int count)
{
    for (int i = 0; i < count; ++i) {
        TYPE& e = elements[i];
        if constexpr (requires {
                          ar << e;
                          ar >> e;
                      }) {
            if (ar.IsStoring()) {
                ar << e;
            } else {
                ar >> e;
            }
        } else if constexpr (std::is_trivially_copyable_v<TYPE> && !std::is_pointer_v<TYPE>) {
            if (ar.IsStoring()) {
                ar.Write(&e, sizeof(TYPE));
            } else {
                ar.EnsureRead(&e, sizeof(TYPE));
            }
        } else {
            AfxThrowNotSupportedException();
        }
    }
}
