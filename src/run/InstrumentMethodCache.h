// The instrument methods that the method sets of the sample table name, fetched once per set name so
// that every line of a set does not fetch the set and its method again. Methods stored anew since are
// fetched again on Refresh.
#pragma once

#include <QtGlobal>
#include <framework/core/CString.h>
#include <map>
#include <memory>
#include <vector>

class InstMeth;

// What an instrument's proxy answered for the injection volume under one instrument method.
struct InjectLoopVolume
{
    float volume = 0.0f;
    bool fixed = false; // the user may not change the volume
};

class InstrumentMethodCache
{
public:
    InstrumentMethodCache();
    ~InstrumentMethodCache();

    // The instrument method the method set names, fetched the first time; null for an empty name, a set
    // that does not exist, or one that names no instrument method that exists.
    const InstMeth* Find(const CString& methodSetName);
    // Replaces every method stored anew since it was fetched with its current version (dropped when that
    // cannot be fetched); answers the ids of the versions replaced.
    std::vector<quint32> Refresh();

private:
    std::map<CString, std::unique_ptr<InstMeth>> m_methods; // by method-set name
};
