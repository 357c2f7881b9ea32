/*
 * Decides which instrument plays each setup of the instrument methods and remembers the answers in
 * the database. FindMatchesNeeded makes the open matches, AssignUniqueMatches fills in what it
 * can, and Store writes the decided ones for a later run. An empty instrument name marks a match
 * as open throughout. An instrument is reserved only within one method, so setups of different
 * methods may share it.
 */
#include "InstrumentMatchesDB.h"

#include "CMapNameToInstMethDB.h"
#include "InstConfig.h"

#include <algorithm>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <map>
#include <model/data/ModelDb.h>
#include <utility>

namespace {

using StoredMatchKey = std::pair<QString, int>; // method name in upper case, setup index

// Loads the configuration's answers. Names are upper-cased so that lookups ignore case; of rows
// that then share a key, the last one fetched stays.
int readStoredMatches(quint32 configId, std::map<StoredMatchKey, CString>& out)
{
    SqlCursor cursor;
    int rc = cursor.Execute(
        QStringLiteral(
            "SELECT INSTMETHNAME, SETUPINDEX, INSTRUMENTNAME FROM INSTRUMENTMATCHES WHERE CONFIG_ID = :id"),
        {{"id", qint64(configId)}});
    // A failed Execute skips the loop and keeps its code. The loop otherwise ends with the code of
    // the last Fetch, and running out of rows counts as success, even with no rows at all.
    while (rc == 0 && (rc = cursor.Fetch()) == 0)
        out[{cursor.Text(0).toUpper(), int(cursor.Int(1))}] = CString(cursor.Text(2));
    return rc == SQL_NO_DATA ? 0 : rc;
}

// The match at `index` is left out of the comparison, so it cannot block itself.
bool instrumentFree(const InstrumentMatches& matches, std::size_t index, const CString& name)
{
    const std::vector<CString> taken = InstrumentMatchesDB::TakenByMethod(matches, index);
    return std::none_of(taken.begin(), taken.end(),
                        [&](const CString& t) { return t.CompareNoCase(name) == 0; });
}

// A stored answer is only a name, so it is checked against the present configuration: the
// instrument may be gone or have another type.
bool canPlay(const InstrumentMatch& match, const ChromSysConfig& config, const CompatibilityLists& lists,
             const CString& name)
{
    return std::any_of(config.instruments.begin(), config.instruments.end(), [&](const InstConfig& i) {
        return i.name.CompareNoCase(name) == 0 && InstrumentMatchesDB::IsCompatible(match, i, lists);
    });
}

} // namespace

// Compatibility runs one way. With a list {A, B, C}, an instrument of type A plays setups of type
// B or C, but this list does not let an instrument of type B play a setup of type A.
bool InstrumentMatchesDB::IsCompatible(const CString& setupType, const CString& configType,
                                       const CompatibilityLists& lists)
{
    // Two empty names would otherwise compare as equal and pass as the same type.
    if (setupType.IsEmpty() || configType.IsEmpty())
        return false;
    if (setupType.CompareNoCase(configType) == 0)
        return true;
    return std::any_of(lists.begin(), lists.end(), [&](const std::vector<CString>& list) {
        // The test for an empty list must come first, since front() and begin() + 1 need an
        // element.
        return !list.empty() && list.front().CompareNoCase(configType) == 0 &&
               std::any_of(list.begin() + 1, list.end(),
                           [&](const CString& type) { return type.CompareNoCase(setupType) == 0; });
    });
}

bool InstrumentMatchesDB::IsCompatible(const InstrumentMatch& match, const InstConfig& instrument,
                                       const CompatibilityLists& lists)
{
    return IsCompatible(match.setupTypeName, MethodCompatibility::InstrumentTypeName(instrument.type), lists);
}

// A setup that no configured instrument can play is left out without any report, so an empty
// result does not prove that every setup is covered.
InstrumentMatches InstrumentMatchesDB::FindMatchesNeeded(const CMapNameToInstMethDB& methods,
                                                         const ChromSysConfig& config,
                                                         const InstrumentMatches& known,
                                                         const CompatibilityLists& lists)
{
    InstrumentMatches needed;
    for (const std::unique_ptr<InstMeth>& method : methods.Methods()) {
        for (std::size_t s = 0; s < method->setups.size(); ++s) {
            InstrumentMatch match;
            match.instMethName = method->GetName();
            match.setupIndex = int(s);
            match.setupTypeName = MethodCompatibility::InstrumentTypeName(method->setups[s].GetType());
            match.number1 = int(s);
            match.number2 = method->setups[s].GetType();
            // An entry in `known` counts even if its instrument is still undecided, so no second
            // match is made for the same setup.
            const bool held = std::any_of(known.begin(), known.end(), [&](const InstrumentMatch& k) {
                return k.instMethName.CompareNoCase(match.instMethName) == 0 &&
                       k.setupIndex == match.setupIndex;
            });
            const bool playable =
                std::any_of(config.instruments.begin(), config.instruments.end(),
                            [&](const InstConfig& i) { return IsCompatible(match, i, lists); });
            if (!held && playable)
                needed.push_back(match);
        }
    }
    return needed;
}

// Works through the matches once, in order, and each decision narrows the choice for later setups
// of the same method. With two compatible pumps and no stored answers, two setups both stay open;
// if the first has a stored answer, the second has one pump left and takes it. A match left open
// is not tried again in this pass.
int InstrumentMatchesDB::AssignUniqueMatches(InstrumentMatches& matches, const ChromSysConfig& config,
                                             const CompatibilityLists& lists, std::vector<std::size_t>& open)
{
    open.clear();
    std::map<StoredMatchKey, CString> stored;
    // On a database error the matches are untouched and `open` is empty, so the caller must look
    // at the code first.
    if (int rc = readStoredMatches(config.id, stored))
        return rc;
    for (std::size_t m = 0; m < matches.size(); ++m) {
        InstrumentMatch& match = matches[m];
        // Matches decided beforehand are kept without a new check, and they still reserve their
        // instruments.
        if (!match.instrumentName.IsEmpty())
            continue;
        const auto answer = stored.find({match.instMethName.toQString().toUpper(), match.setupIndex});
        // The stored answer must also be free, as another setup of the method may have taken that
        // instrument already.
        if (answer != stored.end() && canPlay(match, config, lists, answer->second) &&
            instrumentFree(matches, m, answer->second)) {
            match.instrumentName = answer->second;
            continue;
        }
        std::vector<const InstConfig*> candidates;
        for (const InstConfig& instrument : config.instruments) {
            if (IsCompatible(match, instrument, lists) && instrumentFree(matches, m, instrument.name))
                candidates.push_back(&instrument);
        }
        // No candidate at all leaves the match open, just as several do.
        if (candidates.size() == 1)
            match.instrumentName = candidates.front()->name;
        else
            open.push_back(m);
    }
    return 0;
}

// Replaces each answer by deleting the old row and inserting the new one, both inside the
// transaction so that the old answer is not lost if the insert fails.
int InstrumentMatchesDB::Store(const InstrumentMatches& matches, quint32 configId)
{
    ModelDb::Transaction transaction;
    // If the transaction could not start, its code ends the loop before any statement runs.
    int rc = transaction.Status();
    for (const InstrumentMatch& match : matches) {
        if (rc != 0)
            break;
        // An undecided match is passed over before the delete, so an earlier answer for that setup
        // stays stored.
        if (match.instrumentName.IsEmpty())
            continue;
        SqlCursor cursor;
        rc = cursor.Execute(QStringLiteral("DELETE FROM INSTRUMENTMATCHES WHERE CONFIG_ID = :id AND "
                                           "INSTMETHNAME = :name AND SETUPINDEX = :setup"),
                            {{"id", qint64(configId)},
                             {"name", match.instMethName.toQString()},
                             {"setup", match.setupIndex}});
        if (rc == 0)
            rc = cursor.Execute(
                QStringLiteral("INSERT INTO INSTRUMENTMATCHES (CONFIG_ID, INSTMETHNAME, SETUPINDEX, "
                               "SETUPTYPE, INSTRUMENTNAME) VALUES (:id, :name, :setup, :type, :inst)"),
                {{"id", qint64(configId)},
                 {"name", match.instMethName.toQString()},
                 {"setup", match.setupIndex},
                 {"type", match.setupTypeName.toQString()},
                 {"inst", match.instrumentName.toQString()}});
    }
    return transaction.End(rc);
}

// `except` must be a valid index whenever `matches` is not empty, because its entry supplies the
// method name to compare with. Names are compared without regard to case.
std::vector<CString> InstrumentMatchesDB::TakenByMethod(const InstrumentMatches& matches, std::size_t except)
{
    std::vector<CString> taken;
    for (std::size_t m = 0; m < matches.size(); ++m) {
        if (m != except && !matches[m].instrumentName.IsEmpty() &&
            matches[m].instMethName.CompareNoCase(matches[except].instMethName) == 0)
            taken.push_back(matches[m].instrumentName);
    }
    return taken;
}
