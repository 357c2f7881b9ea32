// Which configured instrument of a system plays which setup of an instrument method. A run asks for every
// setup of its instrument methods; the ones only one instrument can play are settled here, the others by
// the user's earlier answer for the same system (stored per configuration id), or by asking again.
#pragma once

#include <model/data/acquisition/InstrumentMatch.h>
#include <model/data/acquisition/MethodCompatibility.h>
#include <vector>

class CMapNameToInstMethDB;
class ChromSysConfig;
class InstConfig;

class InstrumentMatchesDB
{
public:
    // Whether an instrument of type `configType` can play a setup of type `setupType`: the same type
    // (case aside), or the compatibility list of the instrument's type names the setup's type.
    static bool IsCompatible(const CString& setupType, const CString& configType,
                             const CompatibilityLists& lists);
    static bool IsCompatible(const InstrumentMatch& match, const InstConfig& instrument,
                             const CompatibilityLists& lists);

    // One open match per setup of the methods that some instrument of the system can play and that
    // `known` does not hold yet (same method, same setup), in method and setup order.
    static InstrumentMatches FindMatchesNeeded(const CMapNameToInstMethDB& methods,
                                               const ChromSysConfig& config, const InstrumentMatches& known,
                                               const CompatibilityLists& lists);

    // Gives each open match (no instrument name) its instrument: the answer stored for the configuration
    // while that instrument can still play it, else the one compatible instrument no other setup of the
    // same method has taken. `open` receives the indices of the matches still undecided. 0 or the
    // database's code.
    static int AssignUniqueMatches(InstrumentMatches& matches, const ChromSysConfig& config,
                                   const CompatibilityLists& lists, std::vector<std::size_t>& open);

    // Keeps the decided matches as the configuration's answers (one per method and setup), in one
    // transaction on the thread's current connection. 0 or the database's code; nothing is kept on failure.
    static int Store(const InstrumentMatches& matches, quint32 configId);

    // The instrument names the other matches of the same method already took.
    static std::vector<CString> TakenByMethod(const InstrumentMatches& matches, std::size_t except);
};
