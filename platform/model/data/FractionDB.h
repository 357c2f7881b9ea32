// A fraction collected from an injection: it stands for that injection wherever it is handed on.
#pragma once

#include <base/data/FieldDefs.h>
#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <model/data/ModelDb.h>

class FractionDB : public CObject
{
    DECLARE_DYNCREATE(FractionDB)

public:
    quint32 id = GetNULL_IDENT();
    quint32 injId = GetNULL_IDENT();
    CString name;

    static const FieldDefs& GetFieldDefs();

    // 0 with the injection the fraction was collected from; MODEL_NOT_FOUND (and `injection` left as
    // it was) when the fraction or its injection is not stored.
    static int GetInjId(quint32 fractionId, quint32& injection);
    // The fractions collected from an injection.
    static int GetFractions(quint32 injectionId, Ids& out);
};
