/*
 * Copies a queue entry into plain members and describes those by id and offset, so that generic
 * field code can reach them. The constructor fills the members, GetFieldDefs describes them and
 * SameShown compares two rows through the same descriptions. A new shown value therefore needs a
 * member, a copy in the constructor and a definition here.
 */
#include "QueueRow.h"

#include "RunModeEnum.h"

#include <model/data/Method.h>
#include <model/data/ModelFields.h>
#include <resources/runqueue_ids.h>

namespace {

// Sets the id and the member's offset on a ready definition, which is why callers may pass 0 as
// the id to FieldBool and FieldEnum.
template <class M> FieldDef queueField(unsigned id, M QueueRow::*member, FieldDef def)
{
    def.id = int(id);
    def.offset = ModelFields::OffsetOf(member);
    return def;
}

FieldDef queueText(unsigned id, CString QueueRow::*member, int width, bool readOnly)
{
    FieldDef def = queueField(id, member, FieldCString(int(id), width));
    def.readOnly = readOnly;
    return def;
}

} // namespace

// The flags become int 1 or 0 to suit the int members, and entry keeps the whole source.
QueueRow::QueueRow(const SampleSetQueueEntry& from)
    : sampleSetName(from.sampleSetName), waitForUser(from.waitForUser ? 1 : 0), runMode(from.runMode),
      suitabilityMode(from.suitabilityMode), dormant(from.dormant ? 1 : 0), user(from.user),
      project(from.project), methodName(from.methodName), comment(from.comment), entry(from)
{
}

const FieldDefs& QueueRow::GetFieldDefs()
{
    // Built once on the first call and shared by all rows, since offsets are the same in each of
    // them.
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(queueText(IDS_QUEUE_FIELD_NAME, &QueueRow::sampleSetName, 30, false));
        d.Append(queueField(IDS_QUEUE_FIELD_WAIT, &QueueRow::waitForUser, FieldBool(0, 0)));
        d.Append(queueField(IDS_QUEUE_FIELD_RUN_MODE, &QueueRow::runMode, FieldEnum(0, RunModeEnum::Id())));
        d.Append(queueField(IDS_QUEUE_FIELD_SUITABILITY, &QueueRow::suitabilityMode, FieldBool(0, 0)));
        d.Append(queueField(IDS_QUEUE_FIELD_DORMANT, &QueueRow::dormant, FieldBool(0, 0)));
        d.Append(queueText(IDS_QUEUE_FIELD_USER, &QueueRow::user, 30, true));
        d.Append(queueText(IDS_QUEUE_FIELD_PROJECT, &QueueRow::project, 30, true));
        FieldDef method = queueText(IDS_QUEUE_FIELD_METHOD, &QueueRow::methodName, 30, true);
        // The stored method name stays as it is; only its display goes through ShownName.
        method.shownText = &Method::ShownName;
        d.Append(method);
        d.Append(queueText(IDS_QUEUE_FIELD_COMMENT, &QueueRow::comment, 60, true));
        return d;
    }();
    return defs;
}

bool QueueRow::SameShown(const QueueRow& a, const QueueRow& b)
{
    // Rows of different entries differ even if their fields agree; a negative Compare result
    // counts as equal fields.
    return a.entry.id == b.entry.id && GetFieldDefs().Compare(&a, &b) < 0;
}
