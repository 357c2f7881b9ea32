// A fraction collected from an injection: it stands for that injection wherever it is handed on.
#pragma once

#include <base/data/FieldDefs.h>
#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <model/data/ModelDb.h>
#include <vector>

class FractionDB : public CObject
{
    DECLARE_DYNCREATE(FractionDB)

public:
    quint32 id = GetNULL_IDENT();
    quint32 injId = GetNULL_IDENT();
    CString name;           // the position of its tube in the collector's rack
    double startTime = 0.0; // minutes after the injection
    double endTime = 0.0;
    int tube = 0;    // numbered from 1 along the rack
    int peakNum = 0; // the number of the peak it holds, from 1 in its injection; 0 for a time window
    // The channel it was cut from and its bounds there, as sample indexes: the review marks it by them.
    quint32 chromId = GetNULL_IDENT();
    int firstIndex = -1;
    int lastIndex = -1;

    static const FieldDefs& GetFieldDefs();

    // 0 with the injection the fraction was collected from; MODEL_NOT_FOUND (and `injection` left as
    // it was) when the fraction or its injection is not stored.
    static int GetInjId(quint32 fractionId, quint32& injection);
    // The fractions collected from an injection.
    static int GetFractions(quint32 injectionId, Ids& out);
    // The fractions of an injection as a list, in the order they were collected.
    static int FetchOfInjection(quint32 injectionId, std::vector<FractionDB>& out);
    // The fractions cut from a channel, in the order of their bounds.
    static int FetchOfChrom(quint32 chromId, std::vector<FractionDB>& out);
    // Makes `fractions` the injection's fractions, in place of any it had (so a store made again after a
    // failure that was in fact committed leaves no second copy); each gets a new id. In one transaction,
    // which joins the caller's.
    static int StoreOfInjection(quint32 injectionId, std::vector<FractionDB>& fractions);
};
