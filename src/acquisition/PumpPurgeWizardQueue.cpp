// The injector and detector purges' sample set: a temporary method set stored for the purge flows, a
// one-line sample set method queued on it, and both removed again when the wizard ends.
#include "CExpressDlgBar.h"
#include "PumpPurgeWizard.h"
#include "SystemMethodSet.h"

#include <base/data/ProjectContext.h>
#include <dialogs/MethodDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <map>
#include <model/data/BMethSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/CMapNameToInstMethDB.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/Resources.h>
#include <resources/purge_ids.h>
#include <run/CDrummelinDoc.h>

namespace {

// A purge line takes its run time without injecting; the run must last long enough to be seen running.
constexpr double kPurgeRunMinutes = 1.0;

// The setup types whose two flows the purge flows become.
constexpr int kPurgePumpSetupType = 13;
constexpr int kPurgeSimSetupType = 2;

// Without a current project the user name is empty.
CString purgeUser()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr ? context->UserName() : CString();
}

bool purgeLineNeedsMethodSet(const SampleSetLine& line)
{
    return line.IsInjection() || line.function == SampleSetLine::kInjectorPurge ||
           line.function == SampleSetLine::kDetectorPurge;
}

} // namespace

// The method set is stored first because queueSampleSetMethod looks up its instrument method by
// the name given to the line. If storing fails, nothing is queued.
bool PumpPurgeWizard::runPurgeSampleSet(int function)
{
    if (m_doc == nullptr || !m_doc->chromSys)
        return false;
    if (!storePurgeMethodSet())
        return false;
    SampleSetMethod method;
    SampleSetLine line(function);
    line.methSetName = Resources::string(IDS_PP_METHOD_SET_NAME);
    line.runTime = kPurgeRunMinutes;
    method.lines.push_back(line);
    return queueSampleSetMethod(method);
}

// Builds a method set from the system, puts the requested purge flows into its pump setup and
// stores it under the fixed name that removeMethodSet later looks for. The requested flows must
// therefore be set before this runs.
bool PumpPurgeWizard::storePurgeMethodSet()
{
    BMethSet set;
    BuildSystemMethodSet(set, *m_doc, true, true);
    set.SetChannelFlags();
    for (InstSetup& setup : set.instMeth.setups) {
        // Only the first setup of either type takes the flows, A at index 0 and B at index 1; the
        // break leaves later ones as built. If none matches, the set is stored as it was built.
        if (setup.GetType() != kPurgePumpSetupType && setup.GetType() != kPurgeSimSetupType)
            continue;
        setup.flows[0] = float(requestedA);
        setup.flows[1] = float(requestedB);
        break;
    }
    const CString comment = Resources::string(IDS_PP_METHOD_COMMENT);
    set.instMeth.SetComment(comment);
    set.SetComment(comment);
    if (const int code = set.StoreAs(Resources::string(IDS_PP_METHOD_SET_NAME))) {
        m_doc->ReportDatabaseError(code, Resources::string(IDS_PP_METHOD_SET_NOT_STORED));
        return false;
    }
    return true;
}

// Everything is checked and resolved before the sample set method is stored, and it is stored
// before the entry that refers to it is appended. A failed check thus leaves no sample set behind.
// A false answer means nothing was queued.
bool PumpPurgeWizard::queueSampleSetMethod(SampleSetMethod& method)
{
    if (m_doc == nullptr || !m_doc->CheckSampleSetMethod(method))
        return false;
    // Holds the fetched instrument methods through unique_ptr, and methodOfSet keeps plain
    // pointers to instrument methods, so this object has to outlive that map.
    CMapNameToInstMethDB methods;
    std::map<QString, const InstMeth*> methodOfSet;
    for (const SampleSetLine& line : method.lines) {
        // Upper case makes names that differ only in case one key, so each method set is fetched
        // once however many lines use it. The lookup in the next loop has to build its key the
        // same way.
        const QString key = line.methSetName.toQString().toUpper();
        if (!purgeLineNeedsMethodSet(line) || methodOfSet.count(key))
            continue;
        const InstMeth* instMeth = m_doc->FetchInstrumentMethodOfSet(line.methSetName, methods);
        if (instMeth == nullptr)
            return false;
        methodOfSet[key] = instMeth;
    }
    for (const SampleSetLine& line : method.lines) {
        const auto resolved = methodOfSet.find(line.methSetName.toQString().toUpper());
        // A line without a resolved instrument method passes unchecked; one that fails the
        // injector check stops the whole queueing.
        if (resolved != methodOfSet.end() &&
            !m_doc->CheckInjectorsForLine(line, *resolved->second, m_doc->dualTowerMode != 0))
            return false;
    }
    // Has to come before the entry is filled, which copies its nodes, printer and defaults value
    // from m_doc->defaults.
    if (!m_doc->UpdateSystemDefaults(false))
        return false;

    SampleSetQueueEntry entry;
    for (const std::unique_ptr<InstMeth>& instMeth : methods.Methods()) {
        // Names and ids are added in pairs, so the same index in both lists means the same
        // instrument method.
        entry.instMethNames.push_back(instMeth->GetName());
        entry.instMethIds.push_back(instMeth->GetId());
    }
    if (!m_doc->ResolveInstrumentMatches(methods, entry.matches))
        return false;
    // Without a project context the entry keeps its initial user and project.
    if (const ProjectContext* context = ProjectContext::Current()) {
        entry.user = context->UserName();
        entry.project = context->ProjectName();
    }
    entry.serviceNode = m_doc->defaults.serviceNode;
    entry.acquisitionNode = m_doc->defaults.acquisitionNode;
    entry.printer = m_doc->defaults.printer;
    entry.defaultsValue = m_doc->defaults.entryValue;
    entry.runValue = 1;
    entry.injectionCount = method.NumSampleInjections() + method.NumStandardInjections();
    entry.estimatedTime = float(method.EstimatedTime());

    // The entry names this method and carries its id, which is read only after the method has been
    // stored.
    if (const int code = method.StoreReserved(Method::kPurgeName, purgeUser())) {
        m_doc->ReportDatabaseError(code, Resources::string(IDS_PP_TEMPORARY_NOT_STORED));
        return false;
    }
    entry.sampleSetName = Method::kPurgeName;
    entry.methodName = Method::kPurgeName;
    entry.methodId = method.GetId();
    // Nothing starts while the system monitors its baseline.
    if (m_bar != nullptr && !m_bar->ExitBaselineMonitoring())
        return false;
    if (const int code = m_doc->chromSys->AppendEntry(entry)) {
        m_doc->ReportSystemError(code);
        return false;
    }
    m_doc->nextQueueReadTick = 0;
    return true;
}

// Removes the instrument method and the processing methods the set names, then the set itself. It
// can be called when no purge has stored a set.
void PumpPurgeWizard::removeMethodSet()
{
    const CString name = Resources::string(IDS_PP_METHOD_SET_NAME);
    std::vector<CString> names;
    // The name list is checked first so that a wizard that stored no set does not try to open one.
    // A failure to read the list also ends here, with nothing removed.
    if (Method::Names(Method::kMethodSet, names) != 0 ||
        std::find(names.begin(), names.end(), name) == names.end())
        return;
    // Opened as every method window opens one, so that a set that cannot be read is said, not skipped.
    std::unique_ptr<Method> fetched = MethodDlg().Open(Method::kMethodSet, name);
    // Points into the object fetched owns, so fetched must live until the last name has been read.
    const auto* set = dynamic_cast<const MethSet*>(fetched.get());
    if (set == nullptr)
        return;
    const CString user = purgeUser();
    const auto removeByName = [&user](const CString& methodName, int kind) {
        // A name without a stored method resolves to the null id and is skipped, so one missing
        // part does not keep the others from being removed.
        const quint32 id = Method::IdFromName(methodName, kind);
        if (id != GetNULL_IDENT())
            Method::Remove(id, kind, user);
    };
    removeByName(set->GetInstMethName(), Method::kInstrumentMethod);
    for (const MethSetLine& line : set->lines)
        removeByName(line.procMethName, Method::kProcessingMethod);
    removeByName(name, Method::kMethodSet);
}

void PumpPurgeWizard::removeSampleSet()
{
    SampleSetDB stored;
    // A failed fetch, as when no sample set was stored, leaves nothing to remove.
    if (stored.Fetch(CString(Method::kPurgeName)) == 0)
        SampleSetDB::Remove(stored.id, 0);
}
