/*
 * Creates, reads, versions, marks and removes methods in the METHOD table, with edit marks kept as
 * rows of METHODLOCK. Reading goes through fetchWhere, which builds the object from the class name
 * in its row and lets that class read the body. Storing goes through storeVersion, which writes
 * the body, checks marks and versions, retires the current row and inserts the next one in a
 * single transaction. The id and the name a method was stored under are what tell a new version of
 * a fetched method from a new method. An editor normally fetches, marks, stores and then releases
 * its mark.
 */
#include <QBuffer>
#include <QDataStream>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <model/data/ExportMeth.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/RptMethod.h>
#include <model/data/Method.h>
#include <model/data/MethodAudit.h>
#include <model/data/ModelDb.h>
#include <model/data/ModelFields.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMeth.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/SampleSetWizardTemplate.h>

IMPLEMENT_DYNAMIC(Method, CObject)

const char* const Method::kRunName = "!Drummelin";
const char* const Method::kPurgeName = "!ZelPurgeWiz";

namespace {

// fetchWhere reads these columns by position, from 0 for ID to 10 for LOCKEDBY, so a change of
// order here must be made there too.
constexpr auto kColumns =
    "ID, NAME, TYPE, VERSION, CLASS, COMMENTS, STORED, STOREDBY, BODY, LOCKED, LOCKEDBY";

} // namespace

Method::Method(int kind) : m_kind(kind), m_id(GetNULL_IDENT()) {}

Method::~Method() = default;

// A kind without a case gives null, so callers must test the result before use.
std::unique_ptr<Method> Method::Make(int kind)
{
    switch (kind) {
    case kInstrumentMethod:
        return std::make_unique<InstMeth>();
    case kProcessingMethod:
        return std::make_unique<ProcMeth>();
    case kReportMethod:
        return std::make_unique<RptMethod>();
    case kMethodSet:
        return std::make_unique<MethSet>();
    case kSampleSetMethod:
        return std::make_unique<SampleSetMethod>();
    case kWizardTemplate:
        return std::make_unique<SampleSetWizardTemplate>();
    case ExportMeth::kKind:
        return std::make_unique<ExportMeth>();
    default:
        return nullptr;
    }
}

// The null id and empty stored name make storeVersion treat the method as new, so a name already
// in use is refused. The kind-specific content is left as it is, which is what makes the copy
// useful as a template.
void Method::MakeNewFromTemplate(const CString& name)
{
    m_id = GetNULL_IDENT();
    m_name = name;
    m_storedName = CString();
    m_comment = CString();
    m_version = 0;
    m_editState = kNewFromTemplate;
    m_editHolder = CString();
}

bool Method::IsReservedName(const CString& name)
{
    return name == kRunName || name == kPurgeName;
}

CString Method::ShownName(const CString& name)
{
    // The framework's untitled text, which the run-samples window also gives the method it takes back.
    constexpr unsigned kUntitledText = 61443;
    // If the text cannot be loaded or is empty, the stored name is shown rather than a blank.
    CString untitled;
    if (name != kRunName || !untitled.LoadString(kUntitledText) || untitled.IsEmpty())
        return name;
    return untitled;
}

bool Method::IsNameValid(const CString& name)
{
    // The length is counted in UTF-16 units, so a character outside the basic plane takes two of
    // the 30.
    const QString text = name.toQString();
    if (text.isEmpty() || text.size() > kMaxNameLength || text.startsWith(u'!'))
        return false;
    if (text.front().isSpace() || text.back().isSpace())
        return false;
    // Format characters are refused along with control characters because they are invisible: two
    // names differing only by a zero-width space would look the same in a list.
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

// A null `id` selects the name and type bindings, any other the id binding, so `where` must use
// the matching placeholders. It becomes part of the SQL text and must therefore be fixed text,
// with values passed only as bindings.
std::unique_ptr<Method> Method::fetchWhere(const QString& where, const QString& name, int kind, quint32 id,
                                           int* status)
{
    int ignored = 0;
    int& rc = status ? *status : ignored;
    SqlCursor cursor;
    const QString sql = QStringLiteral("SELECT %1 FROM METHOD WHERE %2").arg(QLatin1String(kColumns), where);
    if (ModelDb::IsNull(id))
        rc = cursor.Execute(sql, {{"name", name}, {"type", kind}});
    else
        rc = cursor.Execute(sql, {{"id", ModelDb::Id(id)}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == SQL_NO_DATA)
        rc = MODEL_NOT_FOUND;
    if (rc != 0)
        return nullptr;

    const int storedKind = int(cursor.Int(2));
    const QByteArray className = cursor.Text(4).toLatin1();
    // The stored class name, not the kind, decides which object is made. If the result is not a
    // Method the row counts as corrupt, and `object` still owns whatever was created.
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(className.constData()));
    auto* raw = DYNAMIC_DOWNCAST(Method, object.get());
    if (!raw) {
        rc = MODEL_CORRUPT;
        return nullptr;
    }
    // Ownership moves only after the cast has succeeded, so exactly one pointer owns the object on
    // every path.
    object.release();
    std::unique_ptr<Method> method(raw);
    method->m_kind = storedKind;
    method->m_id = ModelDb::IdAt(cursor, 0);
    method->m_name = ModelDb::TextAt(cursor, 1);
    // Kept apart from the name so that storeVersion can notice a rename: a method fetched as "A"
    // and then named "B" is stored as a new method "B", not as a version of "A".
    method->m_storedName = method->m_name;
    method->m_version = int(cursor.Int(3));
    method->m_comment = ModelDb::TextAt(cursor, 5);
    method->m_stored = cursor.DateTime(6);
    method->m_storedBy = ModelDb::TextAt(cursor, 7);
    method->m_locked = cursor.Int(9) != 0;
    method->m_lockText = method->m_locked ? ModelDb::TextAt(cursor, 10) : CString();
    QByteArray body = cursor.Blob(8);
    QDataStream in(&body, QIODevice::ReadOnly);
    // Must equal the stream version set in storeVersion, or bodies may be decoded differently from
    // how they were written.
    in.setVersion(QDataStream::Qt_6_4);
    // The stream status is tested as well, because reading past the end of a short body sets the
    // status without making ReadBody fail by itself.
    if (!method->ReadBody(in) || in.status() != QDataStream::Ok) {
        rc = MODEL_CORRUPT;
        return nullptr;
    }
    return method;
}

std::unique_ptr<Method> Method::FetchPoly(const CString& name, int kind, int* status)
{
    return fetchWhere(QStringLiteral("NAME = :name AND TYPE = :type AND ISCURRENT = 1 AND REMOVED = 0"),
                      name.toQString(), kind, GetNULL_IDENT(), status);
}

std::unique_ptr<Method> Method::FetchPoly(quint32 id, int* status)
{
    // Caught here because fetchWhere takes a null id as a lookup by name and would bind values
    // this condition has no placeholders for.
    if (ModelDb::IsNull(id)) {
        if (status)
            *status = MODEL_NOT_FOUND;
        return nullptr;
    }
    // Neither ISCURRENT nor REMOVED is tested, so superseded and removed versions can still be
    // read by the ids that stored data keep.
    return fetchWhere(QStringLiteral("ID = :id"), {}, 0, id, status);
}

int Method::Names(int kind, std::vector<CString>& out)
{
    out.clear();
    SqlCursor cursor;
    int rc = cursor.Execute(
        QStringLiteral(
            "SELECT NAME FROM METHOD WHERE TYPE = :type AND ISCURRENT = 1 AND REMOVED = 0 ORDER BY NAME"),
        {{"type", kind}});
    // Running out of rows is the normal end and becomes 0 below. After any other failure `out` may
    // hold the names read so far.
    while (rc == 0 && (rc = cursor.Fetch()) == 0)
        out.push_back(ModelDb::TextAt(cursor, 0));
    return rc == SQL_NO_DATA ? 0 : rc;
}

// The null id comes back both when no current method has the name and when the query fails.
quint32 Method::IdFromName(const CString& name, int kind)
{
    quint32 id = GetNULL_IDENT();
    ModelDb::SelectId(
        QStringLiteral(
            "SELECT ID FROM METHOD WHERE NAME = :name AND TYPE = :type AND ISCURRENT = 1 AND REMOVED = 0"),
        {{"name", name.toQString()}, {"type", kind}}, id);
    return id;
}

CString Method::NameFromID(quint32 id)
{
    SqlCursor cursor;
    if (cursor.Execute(QStringLiteral("SELECT NAME FROM METHOD WHERE ID = :id"), {{"id", ModelDb::Id(id)}}) ==
            0 &&
        cursor.Fetch() == 0)
        return ModelDb::TextAt(cursor, 0);
    return CString();
}

int Method::VersionFromID(quint32 id)
{
    SqlCursor cursor;
    if (cursor.Execute(QStringLiteral("SELECT VERSION FROM METHOD WHERE ID = :id"),
                       {{"id", ModelDb::Id(id)}}) == 0 &&
        cursor.Fetch() == 0)
        return int(cursor.Int(0));
    return 0;
}

int Method::TypeFromID(quint32 id)
{
    SqlCursor cursor;
    if (cursor.Execute(QStringLiteral("SELECT TYPE FROM METHOD WHERE ID = :id"), {{"id", ModelDb::Id(id)}}) ==
            0 &&
        cursor.Fetch() == 0)
        return int(cursor.Int(0));
    return 0;
}

// False also covers an unknown id and a failed query, so it does not prove that the method exists.
bool Method::IsRemoved(quint32 id)
{
    SqlCursor cursor;
    if (cursor.Execute(QStringLiteral("SELECT REMOVED FROM METHOD WHERE ID = :id"),
                       {{"id", ModelDb::Id(id)}}) == 0 &&
        cursor.Fetch() == 0)
        return cursor.Int(0) != 0;
    return false;
}

// No mark is a success with an empty holder. Callers must look at the status first, since the
// holder is empty after a failure too.
int Method::EditHolder(const CString& name, int kind, CString& holder)
{
    holder = CString();
    SqlCursor cursor;
    int rc = cursor.Execute(QStringLiteral("SELECT USR FROM METHODLOCK WHERE NAME = :name AND TYPE = :type"),
                            {{"name", name.toQString()}, {"type", kind}});
    if (rc == 0 && (rc = cursor.Fetch()) == 0)
        holder = ModelDb::TextAt(cursor, 0);
    return rc == SQL_NO_DATA ? 0 : rc;
}

int Method::Remove(quint32 id, int kind, const CString& user)
{
    SqlCursor cursor;
    int rc = cursor.Execute(QStringLiteral("SELECT NAME, TYPE FROM METHOD WHERE ID = :id"),
                            {{"id", ModelDb::Id(id)}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == SQL_NO_DATA)
        return MODEL_NOT_FOUND;
    if (rc != 0)
        return rc;
    // Copied out before the cursor is executed again. The id only leads to the name; the changes
    // below go by name and kind and so reach every version.
    const CString name = ModelDb::TextAt(cursor, 0);
    if (int(cursor.Int(1)) != kind)
        return MODEL_WRONG_KIND;

    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    // The mark is read inside the transaction that does the removal. The user's own mark does not
    // stand in the way and is deleted with the method.
    CString holder;
    rc = EditHolder(name, kind, holder);
    if (rc == 0 && !holder.IsEmpty() && holder != user)
        rc = METHOD_LOCKED;
    // ISCURRENT keeps its value, which is why lookups of a current version also test REMOVED = 0.
    if (rc == 0)
        rc = cursor.Execute(
            QStringLiteral("UPDATE METHOD SET REMOVED = 1 WHERE NAME = :name AND TYPE = :type"),
            {{"name", name.toQString()}, {"type", kind}});
    if (rc == 0)
        rc = cursor.Execute(QStringLiteral("DELETE FROM METHODLOCK WHERE NAME = :name AND TYPE = :type"),
                            {{"name", name.toQString()}, {"type", kind}});
    if (rc == 0)
        rc = MethodAudit::Record(MethodAudit::kRemoved, kind, id, name, user, CString());
    return transaction.End(rc);
}

namespace {

// Where each kind's versions are referred to by stored data: fixed names, never input.
struct MethodUse
{
    int kind;
    const char* table;
    const char* column;
};
// A kind may have several rows, and one hit in any of its tables is enough. Kinds without a row
// here, such as method sets, are never reported as having made data.
constexpr MethodUse kMethodUses[] = {
    {Method::kInstrumentMethod, "SAMPLESET", "INSTMETH_ID"},
    {Method::kInstrumentMethod, "INJECTION", "INSTMETH_ID"},
    {Method::kInstrumentMethod, "CHROMATOGRAM", "INSTMETH_ID"},
    {Method::kProcessingMethod, "RESULT", "PROCMETH_ID"},
    {Method::kProcessingMethod, "CALIB", "PROCMETH_ID"},
    {3, "SIGNOFF", "REPORTMETH_ID"},
    {Method::kSampleSetMethod, "SAMPLESET", "METHOD_ID"},
};

int methodMadeData(const CString& name, int kind, bool& made)
{
    made = false;
    for (const MethodUse& use : kMethodUses) {
        if (use.kind != kind)
            continue;
        SqlCursor cursor;
        // The inner query takes every version of the name, removed ones included. If version 1
        // made a result and version 3 is current, the method still counts as having made data.
        int rc =
            cursor.Execute(QStringLiteral("SELECT 1 FROM %1 WHERE %2 IN (SELECT ID FROM METHOD WHERE NAME = "
                                          ":name AND TYPE = :type)")
                               .arg(QLatin1String(use.table), QLatin1String(use.column)),
                           {{"name", name.toQString()}, {"type", kind}});
        if (rc == 0)
            rc = cursor.Fetch();
        if (rc == 0) {
            made = true;
            return 0;
        }
        if (rc != SQL_NO_DATA)
            return rc;
    }
    return 0;
}

} // namespace

// The two outputs mean something only when the status is 0. The user's own mark is blanked out, so
// a holder that remains is somebody else.
int Method::GetAccess(const CString& name, int kind, const CString& user, bool& restricted, CString& holder)
{
    restricted = false;
    int rc = EditHolder(name, kind, holder);
    if (rc == 0 && holder.CompareNoCase(user) == 0)
        holder = CString();
    if (rc == 0)
        rc = methodMadeData(name, kind, restricted);
    return rc;
}

// The results are privilege numbers passed to UserHasPrivilege. A new removable kind needs a case
// here, since the default of -1 makes IsDeletable refuse it.
int Method::RemovePrivilege(int kind)
{
    switch (kind) {
    case kInstrumentMethod:
    case 8:
        return 70;
    case kProcessingMethod:
        return 72;
    case 3:
        return 73;
    case kMethodSet:
        return 76;
    case kSampleSetMethod:
        return 74;
    case kWizardTemplate:
        return 75;
    case ExportMeth::kKind:
        return 69;
    case 13:
        return 97;
    case 14:
        return 118;
    case 15:
        return 120;
    default:
        return -1;
    }
}

bool Method::IsDeletable(const CString&, int kind)
{
    const int privilege = RemovePrivilege(kind);
    const ProjectContext* context = ProjectContext::Current();
    // The -1 is ruled out before the privilege is asked for, and without a current project context
    // nobody may remove anything.
    return privilege >= 0 && context != nullptr && context->UserHasPrivilege(privilege);
}

int Method::MarkForEdit(const CString& user)
{
    m_editHolder = CString();
    // A method not stored yet has a null id and skips this test, so a new name can be marked
    // before its first store.
    if (!ModelDb::IsNull(m_id) && IsRemoved(m_id))
        return kMarkRefused;
    const int result = MarkForEdit(m_name, m_kind, user, &m_editHolder);
    // The state changes only on success, so UnMarkForEdit does not try to release a mark another
    // user holds. The holder is kept in either case, for telling the user who it is.
    if (result == kMarked)
        m_editState = kMarkedByMe;
    return result;
}

int Method::MarkForEdit(const CString& name, int kind, const CString& user, CString* holderOut)
{
    if (holderOut != nullptr)
        *holderOut = CString();
    if (user.IsEmpty() || name.IsEmpty())
        return kMarkRefused;
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return kMarkRefused;
    CString holder;
    int rc = EditHolder(name, kind, holder);
    // A row is inserted only when nobody holds the mark. If "A" holds it already, a call by "A"
    // inserts nothing and answers kMarked, while a call by "B" answers kHeldByOther.
    if (rc == 0 && holder.IsEmpty()) {
        SqlCursor cursor;
        rc = cursor.Execute(
            QStringLiteral(
                "INSERT INTO METHODLOCK (NAME, TYPE, USR, MARKED) VALUES (:name, :type, :usr, :marked)"),
            {{"name", name.toQString()},
             {"type", kind},
             {"usr", user.toQString()},
             {"marked", ModelDb::Now()}});
        holder = user;
    }
    // The caller's holder is filled in only once the transaction has ended well, so it never names
    // a mark that was not kept.
    rc = transaction.End(rc);
    if (rc != 0)
        return kMarkRefused;
    if (holderOut != nullptr)
        *holderOut = holder;
    return holder == user ? kMarked : kHeldByOther;
}

// The mark is found by the method's present name, so release it before giving the method another
// one. If the delete fails, the state stays kMarkedByMe and the release can be tried again.
int Method::UnMarkForEdit(int release)
{
    if (release == 0 || m_editState != kMarkedByMe)
        return 0;
    const int rc = UnMarkForEdit(m_name, m_kind, m_editHolder);
    if (rc == 0) {
        m_editState = kNotMarked;
        m_editHolder = CString();
    }
    return rc;
}

int Method::UnMarkForEdit(const CString& name, int kind, const CString& user)
{
    SqlCursor cursor(true);
    return cursor.Execute(
        QStringLiteral("DELETE FROM METHODLOCK WHERE NAME = :name AND TYPE = :type AND USR = :usr"),
        {{"name", name.toQString()}, {"type", kind}, {"usr", user.toQString()}});
}

// Only the two objects in memory change; no METHODLOCK row is written. If neither holds the mark,
// both stay as they are.
void Method::ShareEditMark(Method& other)
{
    if (m_editState == kMarkedByMe) {
        other.m_editState = kMarkedByMe;
        other.m_editHolder = m_editHolder;
    } else if (other.m_editState == kMarkedByMe) {
        m_editState = kMarkedByMe;
        m_editHolder = other.m_editHolder;
    }
}

// Asks the database rather than `m_editState`, so a mark cleared elsewhere is noticed. A failed
// query answers false.
bool Method::IsMarkedForEditBy(const CString& user) const
{
    CString holder;
    return EditHolder(m_name, m_kind, holder) == 0 && !holder.IsEmpty() && holder == user;
}

int Method::UnMarkAllForEditBy(const CString& user)
{
    SqlCursor cursor(true);
    return cursor.Execute(QStringLiteral("DELETE FROM METHODLOCK WHERE USR = :usr"),
                          {{"usr", user.toQString()}});
}

// Taking over the current id and name makes storeVersion see the same method instead of answering
// METHOD_EXISTS. If another user stores the name after this call, the id is no longer current and
// the store answers METHOD_STALE_VERSION. Without a current version the method stays as it was.
void Method::ReplaceCurrent()
{
    const quint32 current = IdFromName(m_name, m_kind);
    if (!ModelDb::IsNull(current)) {
        m_id = current;
        m_storedName = m_name;
    }
}

int Method::Store(const CString& user, const CString& comment)
{
    return Store(user, comment, {});
}

int Method::Store(const CString& user, const CString& comment, const Alongside& alongside)
{
    // Tested first because reserved names start with "!", which IsNameValid refuses too; the other
    // order would hide the more exact status.
    if (IsReservedName(m_name))
        return METHOD_NAME_RESERVED;
    if (!IsNameValid(m_name))
        return METHOD_NAME_INVALID;
    return storeVersion(user, comment, false, MethodAudit::kStored, alongside);
}

// Passing `reserved` as true skips the edit mark, lock and staleness tests. The method keeps the
// reserved name afterwards, even if the store fails.
int Method::StoreReserved(const char* reservedName, const CString& user)
{
    if (!IsReservedName(CString(reservedName)))
        return METHOD_NAME_INVALID;
    m_name = reservedName;
    return storeVersion(user, CString(), true, MethodAudit::kStored);
}

int Method::storeVersion(const CString& user, const CString& comment, bool reserved, int auditAction,
                         const Alongside& alongside)
{
    if (user.IsEmpty())
        return METHOD_NO_USER;
    // Two different texts: `m_comment` is stored with the method, while `comment` goes only into
    // the audit record.
    if (m_comment.toQString().size() > kMaxCommentLength || comment.toQString().size() > kMaxCommentLength)
        return FIELD_TOO_LONG;

    // Written before the transaction begins, so no time is spent on it while the transaction is
    // open. The inner scope ends the stream before the bytes are used.
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        WriteBody(out);
    }

    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    const QString name = m_name.toQString();

    CString holder;
    int rc = EditHolder(m_name, m_kind, holder);
    // Only another user's mark refuses the store; a method nobody has marked may be stored. From
    // here each step runs only while `rc` is 0, so the first failure is the one reported.
    if (rc == 0 && !reserved && !holder.IsEmpty() && holder != user)
        rc = METHOD_LOCKED;
    if (rc == 0 && !reserved)
        rc = refuseLocked(m_name, m_kind);

    // The version this store replaces, and the highest version the name ever had (removed ones included,
    // so a version number is never given twice).
    quint32 currentId = GetNULL_IDENT();
    int lastVersion = 0;
    SqlCursor cursor;
    if (rc == 0)
        rc = ModelDb::SelectId(QStringLiteral("SELECT ID FROM METHOD WHERE NAME = :name AND TYPE = :type "
                                              "AND ISCURRENT = 1 AND REMOVED = 0"),
                               {{"name", name}, {"type", m_kind}}, currentId);
    if (rc == 0)
        rc = cursor.Execute(
            QStringLiteral("SELECT MAX(VERSION) FROM METHOD WHERE NAME = :name AND TYPE = :type"),
            {{"name", name}, {"type", m_kind}});
    // MAX over no rows still yields one row, holding NULL, which counts as version 0. With
    // versions 1 to 3 stored and all removed, the next is 4.
    if (rc == 0 && (rc = cursor.Fetch()) == 0)
        lastVersion = cursor.IsNull(0) ? 0 : int(cursor.Int(0));
    if (rc == SQL_NO_DATA)
        rc = 0;

    if (rc == 0 && !reserved) {
        // A fetched method must still be the current one: with its id 20 and the current id 25,
        // somebody stored in between. A method removed meanwhile has a null current id and is
        // stale as well. A new or renamed method instead needs a name without a current version.
        const bool sameMethod = !ModelDb::IsNull(m_id) && m_storedName == m_name;
        if (sameMethod && currentId != m_id)
            rc = METHOD_STALE_VERSION;
        else if (!sameMethod && !ModelDb::IsNull(currentId))
            rc = METHOD_EXISTS;
    }
    // Applies to reserved names too, so the name keeps a single current row once the insert below
    // is done.
    if (rc == 0 && !ModelDb::IsNull(currentId)) {
        // Guarded by ISCURRENT so that of two racing stores only one replaces the version.
        rc =
            cursor.Execute(QStringLiteral("UPDATE METHOD SET ISCURRENT = 0 WHERE ID = :id AND ISCURRENT = 1"),
                           {{"id", ModelDb::Id(currentId)}});
        if (rc == 0 && cursor.RowsAffected() != 1)
            rc = METHOD_STALE_VERSION;
    }

    quint32 newId = GetNULL_IDENT();
    const QDateTime now = ModelDb::Now();
    if (rc == 0)
        rc = ModelDb::NextId(newId);
    // CLASS is what fetchWhere creates the object from, so renaming a method class would leave its
    // stored rows unreadable.
    if (rc == 0)
        rc = cursor.Execute(
            QStringLiteral("INSERT INTO METHOD (ID, NAME, TYPE, VERSION, ISCURRENT, REMOVED, CLASS, "
                           "COMMENTS, STORED, STOREDBY, BODY) VALUES (:id, :name, :type, :version, 1, "
                           "0, :class, :comments, :stored, :storedby, :body)"),
            {{"id", ModelDb::Id(newId)},
             {"name", name},
             {"type", m_kind},
             {"version", lastVersion + 1},
             {"class", QString::fromLatin1(GetRuntimeClass()->m_lpszClassName)},
             {"comments", m_comment.toQString()},
             {"stored", now},
             {"storedby", user.toQString()},
             {"body", body}});
    if (rc == 0)
        rc = MethodAudit::Record(MethodAudit::Action(auditAction), m_kind, newId, m_name, user, comment);
    // Runs last, when the new row and its audit record are already written, so what it adds can
    // refer to the new id.
    if (rc == 0 && alongside)
        rc = alongside(newId, lastVersion + 1);
    rc = transaction.End(rc);
    // The object takes its new identity only after the transaction has succeeded. After a failure
    // it still has its old id and stored name, so the same store can be tried again.
    if (rc == 0) {
        m_id = newId;
        m_storedName = m_name;
        m_version = lastVersion + 1;
        m_stored = now;
        m_storedBy = user;
    }
    return rc;
}

const FieldDefs& Method::GetFieldDefs()
{
    using ModelFields::Field;
    // Measured on a concrete class: Method itself cannot be made.
    using M = InstMeth;
    // Built once, on the first call, and shared afterwards. The casts turn pointers to members of
    // Method into pointers to members of the concrete class the fields are measured on.
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(30060, static_cast<quint32 M::*>(&Method::m_id), "METHOD", "ID", "Method Id"));
        d.Append(Field(30052, static_cast<CString M::*>(&Method::m_name), "METHOD", "NAME", "Name",
                       kMaxNameLength));
        d.Append(Field(30053, static_cast<int M::*>(&Method::m_kind), "METHOD", "TYPE", "Method Type"));
        d.Append(Field(30057, static_cast<CString M::*>(&Method::m_comment), "METHOD", "COMMENTS", "Comments",
                       kMaxCommentLength));
        return d;
    }();
    return defs;
}
