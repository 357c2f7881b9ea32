// How the template collections store their elements: through the archive's operators where the type
// has them (numbers, CString, CObject pointers), bitwise for other plain structures as MFC did, and
// not at all for untyped pointers. A program may specialise SerializeElements for a type of its own.
#pragma once

#include "CArchive.h"
#include "Exceptions.h"

#include <type_traits>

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
