// SimSystem: the queue of sample sets, its editing, and what a restarted server takes up of it.
#include "DatabaseWorker.h"
#include "SimSystem.h"
#include "UseConnection.h"

#include <QCborValue>
#include <base/data/SqlConnection.h>
#include <model/data/InstMeth.h>
#include <model/data/acquisition/AcqStatus.h>

// Keeps the sample sets that wait in m_queue and the edits made to them and to the running set,
// m_current. Work that needs a project runs on the database worker first, and the queue or the
// running set changes only in the callback, once the project and any signature are in order.
// Entries are found by id, and m_nextEntryId holds the highest id known so far. SavedQueue and
// RestoreQueue carry the queue over a restart, with the running set put first as an entry to
// resume.
void SimSystem::ReadQueue(SampleSetQueueEntries& queue, std::optional<SampleSetQueueEntry>& current) const
{
    queue.assign(m_queue.begin(), m_queue.end());
    current = m_current;
}

// Returns end() for an unknown id. Inserting into or erasing from the deque invalidates the
// iterator, so callers must look again after a change.
std::deque<SampleSetQueueEntry>::iterator SimSystem::findEntry(quint32 id)
{
    return std::find_if(m_queue.begin(), m_queue.end(),
                        [id](const SampleSetQueueEntry& e) { return e.id == id; });
}

// Replies with the new entry's id, or with an error and 0. The queue is touched only after the
// project check and the signing both succeeded, so a refusal leaves no entry behind.
void SimSystem::AppendEntry(SampleSetQueueEntry entry, const SignedActs::Work& sign,
                            std::function<void(int rc, quint32 id)> reply)
{
    if (entry.project.IsEmpty() || ModelDb::IsNull(entry.methodId))
        return reply(ACQ_BAD_ARGUMENT, 0);
    // A set whose project cannot be opened is refused now rather than found stuck later.
    m_context.worker->Run<int>(
        this,
        [project = entry.project.toQString(), sign](ProjectConnections& connections) {
            if (connections.Check(project) != 0)
                return int(ACQ_NO_PROJECT);
            // Signing comes after the project check, so no signature is stored for a set whose
            // project is refused.
            return sign ? sign(connections) : int(ACQ_OK);
        },
        [this, entry, reply](int rc) mutable {
            if (rc != ACQ_OK)
                return reply(rc, 0);
            // The id is given when the worker answers, not when the request comes in. The
            // increment comes first: with 7 as the last id, the new entry gets 8.
            const quint32 id = entry.id = ++m_nextEntryId;
            // A new entry has no stored set yet; whatever id the caller sent along is dropped,
            // since a non-null one marks an entry to be resumed.
            entry.sampleSetId = GetNULL_IDENT();
            if (entry.serviceNode.IsEmpty())
                entry.serviceNode = m_defaults.serviceNode;
            if (entry.acquisitionNode.IsEmpty())
                entry.acquisitionNode = m_defaults.acquisitionNode;
            if (entry.printer.IsEmpty())
                entry.printer = m_defaults.printer;
            m_queue.push_back(entry);
            // Adding an entry lifts the hold a type 3 stop set. Entries that stop made dormant
            // stay dormant until their field is changed.
            m_holdQueue = false;
            // Runs before the reply, so the entry may already have left the queue when the client
            // learns its id.
            Step();
            reply(ACQ_OK, id);
        });
}

void SimSystem::ReplaceCurrentEntry(const SampleSetQueueEntry& entry, const SignedActs::Work& sign,
                                    Reply reply)
{
    if (!m_current)
        return reply(ACQ_NOT_RUNNING);
    // Applies the edit on the event loop; a null method means the lines stay as they are. It
    // dereferences m_current, so callers must have checked it just before.
    const auto replace = [this, entry](std::shared_ptr<SampleSetMethod> method) {
        if (method) {
            // The edited set carries on from the line it is at, with the lines of the new method.
            m_method = std::move(method);
            const int at =
                m_linePos < m_lineOrder.size() ? m_lineOrder[m_linePos] : int(m_method->lines.size());
            m_lineOrder.clear();
            for (int i = 0; i < int(m_method->lines.size()); ++i)
                m_lineOrder.push_back(i);
            m_linePos = std::size_t(std::min<int>(at, int(m_lineOrder.size())));
            // The stored set names the method its lines now follow, to its end.
            m_set.methodId = m_method->GetId();
            m_set.methodName = m_method->GetName();
        }
        // The running set keeps its own entry id and stored set, whatever ids the edited entry
        // carries.
        const quint32 id = m_current->id, setId = m_current->sampleSetId;
        m_current = entry;
        m_current->id = id;
        m_current->sampleSetId = setId;
        // A set paused for its edit runs on with the edited lines.
        if (m_paused || m_pauseRequested)
            Resume();
    };
    const bool sameMethod = entry.methodId == m_current->methodId;
    // With neither a new method to read nor a signature to store, the worker is not needed and the
    // edit applies at once.
    if (sameMethod && !sign) {
        replace(nullptr);
        return reply(ACQ_OK);
    }
    // The new method is read, then the signature stored; only then does the running set change.
    using Fetched = std::pair<int, std::shared_ptr<SampleSetMethod>>;
    const unsigned generation = m_generation;
    m_context.worker->Run<Fetched>(
        this,
        [project = m_project.toQString(), methodId = entry.methodId, sameMethod,
         sign](ProjectConnections& connections) {
            Fetched out{ACQ_OK, nullptr};
            if (!sameMethod) {
                int rc = 0;
                SqlConnection* db = connections.Project(project, &rc);
                if (!db)
                    return Fetched{ACQ_BAD_ARGUMENT, nullptr};
                UseConnection use(db);
                std::unique_ptr<Method> method = Method::FetchPoly(methodId, &rc);
                auto* sampleSetMethod = dynamic_cast<SampleSetMethod*>(method.get());
                if (sampleSetMethod == nullptr)
                    return Fetched{ACQ_BAD_ARGUMENT, nullptr};
                // Ownership passes from the base-class pointer to the shared one; without the
                // release the method would be deleted twice.
                method.release();
                out.second.reset(sampleSetMethod);
            }
            if (sign)
                out.first = sign(connections);
            return out;
        },
        [this, generation, replace, reply](Fetched fetched) {
            // The set may have ended while the worker was busy, in which case there is nothing
            // left to edit.
            if (generation != m_generation || !m_current)
                return reply(ACQ_NOT_RUNNING);
            if (fetched.first != ACQ_OK)
                return reply(fetched.first);
            replace(std::move(fetched.second));
            reply(ACQ_OK);
        });
}

// Puts the entry in front of `target`: with 5, 6, 7 queued, moving 7 to 5 gives 7, 5, 6. Target 1
// is not looked up as an id but means the end of the queue.
int SimSystem::MoveEntry(quint32 id, quint32 target)
{
    auto it = findEntry(id);
    if (it == m_queue.end())
        return ACQ_NO_ENTRY;
    const SampleSetQueueEntry entry = *it;
    m_queue.erase(it);
    if (target == 1) {
        m_queue.push_back(entry);
        return ACQ_OK;
    }
    // Looked up after the erase, which would have invalidated an iterator found earlier.
    auto before = findEntry(target);
    if (before == m_queue.end()) {
        m_queue.push_back(entry); // nothing lost: the entry goes to the end
        return ACQ_NO_ENTRY;
    }
    m_queue.insert(before, entry);
    return ACQ_OK;
}

int SimSystem::RemoveEntry(quint32 id, CString& name)
{
    auto it = findEntry(id);
    if (it == m_queue.end())
        return ACQ_NO_ENTRY;
    // Copied before the erase destroys the entry it belongs to.
    name = it->sampleSetName;
    m_queue.erase(it);
    return ACQ_OK;
}

namespace {

// Sets the entry's field to `value`: ACQ_BAD_ARGUMENT for a field a client may not set or a value of
// another kind.
int setField(SampleSetQueueEntry& entry, const QString& field, const QCborValue& value)
{
    // Name and value kind must match together, so a known field with a value of the wrong kind
    // falls through to the refusal and the entry stays unchanged.
    if (field == u"runMode" && value.isInteger())
        entry.runMode = int(value.toInteger());
    else if (field == u"suitabilityMode" && value.isInteger())
        entry.suitabilityMode = int(value.toInteger());
    else if (field == u"dormant" && value.isBool())
        entry.dormant = value.toBool();
    else if (field == u"waitForUser" && value.isBool())
        entry.waitForUser = value.toBool();
    else if (field == u"sampleSetName" && value.isString())
        entry.sampleSetName = CString(value.toString());
    else
        return ACQ_BAD_ARGUMENT;
    return ACQ_OK;
}

} // namespace

// Tries the change on a copy, so it follows the very rules of SetEntryField while the queue stays
// as it is.
int SimSystem::CheckEntryField(quint32 id, const QString& field, const QCborValue& value)
{
    const auto it = findEntry(id);
    if (it == m_queue.end())
        return ACQ_NO_ENTRY;
    SampleSetQueueEntry copy = *it;
    return setField(copy, field, value);
}

int SimSystem::SetEntryField(quint32 id, const QString& field, const QCborValue& value, CString& name)
{
    auto it = findEntry(id);
    if (it == m_queue.end())
        return ACQ_NO_ENTRY;
    name = it->sampleSetName;
    if (const int rc = setField(*it, field, value); rc != ACQ_OK)
        return rc;
    Step(); // a dormant entry woken up may start now
    return ACQ_OK;
}

int SimSystem::CheckImmediate(const QString& field) const
{
    if (!m_current)
        return ACQ_NOT_RUNNING;
    return field == u"runMode" || field == u"suitabilityMode" ? ACQ_OK : ACQ_BAD_ARGUMENT;
}

// Changes the running set's own entry; the queued entries keep their modes.
int SimSystem::SetImmediate(const QString& field, int value)
{
    if (const int rc = CheckImmediate(field); rc != ACQ_OK)
        return rc;
    (field == u"runMode" ? m_current->runMode : m_current->suitabilityMode) = value;
    return ACQ_OK;
}

int SimSystem::CurrentMethodId(quint32& id) const
{
    if (!m_current || !m_method)
        return ACQ_NOT_RUNNING;
    id = m_method->GetId();
    return ACQ_OK;
}

// Names what an act on the run refers to. The running set goes first, then a single injection,
// which has no method id, then an entry still starting, which has no set id yet.
ActTarget SimSystem::RunTarget() const
{
    if (m_current)
        return {m_current->project, m_set.id, m_current->methodId};
    if (m_singleLine)
        return {m_project, m_set.id, 0};
    if (m_starting)
        return {m_starting->project, 0, m_starting->methodId};
    return {};
}

ActTarget SimSystem::EntryTarget(quint32 id)
{
    const auto it = findEntry(id);
    if (it == m_queue.end())
        return {};
    // An entry with no stored set of its own refers to the set it continues.
    return {it->project, !ModelDb::IsNull(it->sampleSetId) ? it->sampleSetId : it->continueSetId,
            it->methodId};
}

void SimSystem::TakeOver(SimSystem& previous)
{
    m_queue = std::move(previous.m_queue);
    // The id counter moves with the queue, so ids given later cannot repeat those of the entries
    // taken over.
    m_nextEntryId = previous.m_nextEntryId;
    m_holdQueue = previous.m_holdQueue;
    m_defaults = previous.m_defaults;
    m_users = previous.m_users;
    m_online = previous.m_online;
}

SampleSetQueueEntries SimSystem::SavedQueue() const
{
    SampleSetQueueEntries queue;
    if (m_current && m_method) {
        // The running set comes back first, where it broke off.
        SampleSetQueueEntry resume = *m_current;
        resume.sampleSetId = m_set.id;
        resume.resumeLine = int(m_linePos);
        // m_injection counts from 1 and the saved value is one less: a set broken off in injection
        // 3 is saved with 2.
        resume.resumeInjection = m_injection - 1;
        // The running set must not wait to be woken after the restart, even if its entry was
        // marked dormant.
        resume.dormant = false;
        queue.push_back(resume);
    }
    queue.insert(queue.end(), m_queue.begin(), m_queue.end());
    return queue;
}

void SimSystem::RestoreQueue(const SampleSetQueueEntries& queue)
{
    for (const SampleSetQueueEntry& e : queue) {
        m_queue.push_back(e);
        // Keeps the counter at or above each restored id, so that the next appended entry gets an
        // unused one.
        m_nextEntryId = std::max(m_nextEntryId, e.id);
        if (!ModelDb::IsNull(e.sampleSetId))
            markResumable(e);
    }
}

// Writes the resume position to the stored set as well. The entry is captured by value because the
// work runs later, and no result is reported back.
void SimSystem::markResumable(const SampleSetQueueEntry& entry)
{
    m_context.worker->Post([entry](ProjectConnections& connections) {
        int rc = 0;
        SqlConnection* db = connections.Project(entry.project.toQString(), &rc);
        if (!db)
            return; // the set is resumed from the queue all the same
        UseConnection use(db);
        SampleSetDB set;
        if (set.Fetch(entry.sampleSetId) != 0)
            return;
        set.resumable = true;
        set.resumeLine = entry.resumeLine;
        set.resumeInjection = entry.resumeInjection;
        set.Store();
    });
}
