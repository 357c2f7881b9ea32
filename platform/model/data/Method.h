// A stored method of any kind, by name. Every store of a name makes a new version (a new row with a new
// id); older versions stay readable by id and the newest is the current one. A user edits a method under
// an edit mark that keeps other users' stores out, and every store and removal is audited.
#pragma once

#include <QDateTime>
#include <base/data/FieldDefs.h>
#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <functional>
#include <memory>
#include <vector>

class QDataStream;
struct MethodSummary;

class Method : public CObject
{
    DECLARE_DYNAMIC(Method)

public:
    enum Kind
    {
        kInstrumentMethod = 1,
        kProcessingMethod = 2,
        kReportMethod = 3,
        kMethodSet = 4,
        kSampleSetMethod = 5,
        kWizardTemplate = 6,
    };
    // Edit-mark state of a fetched or new method.
    enum EditState
    {
        kNotMarked = 3,
        kNewFromTemplate = 4,
        kMarkedByMe = 5,
    };
    // MarkForEdit answers.
    enum MarkResult
    {
        kMarked = 0,
        kHeldByOther = 1,
        kMarkRefused = 2
    };

    static constexpr int kMaxNameLength = 30;
    static constexpr int kMaxCommentLength = 255;
    // The names the run and the pump-purge wizard store their temporary sample-set methods under.
    static const char* const kRunName;   // "!Drummelin"
    static const char* const kPurgeName; // "!ZelPurgeWiz"

    ~Method() override;

    // A new empty method of a kind; null for a kind this library does not store.
    static std::unique_ptr<Method> Make(int kind);
    // The current version of a name; null (and `status` set) when there is none.
    static std::unique_ptr<Method> FetchPoly(const CString& name, int kind, int* status = nullptr);
    // Any version by id.
    static std::unique_ptr<Method> FetchPoly(quint32 id, int* status = nullptr);
    // Names of the methods of a kind that are not removed, sorted.
    static int Names(int kind, std::vector<CString>& out);
    // The current version's id, or the null id.
    static quint32 IdFromName(const CString& name, int kind);
    static quint32 GetCurrentId(const CString& name, int kind) { return IdFromName(name, kind); }
    static CString NameFromID(quint32 id);
    static int VersionFromID(quint32 id); // 0 when unknown
    static int TypeFromID(quint32 id); // 0 when unknown
    static bool IsRemoved(quint32 id);
    // Removes the method that version `id` belongs to: every version is marked removed. MODEL_WRONG_KIND
    // when `kind` is not the method's; METHOD_LOCKED when another user holds its edit mark.
    static int Remove(quint32 id, int kind, const CString& user);
    // Who may remove a method and whether it may go now. `restricted`: a version of the method made
    // stored data (sample sets, injections, channels, results, calibrations or sign-offs), which only a
    // holder of the restricted-removal right may remove. `holder`: the user other than `user` who edits
    // the method now, empty when nobody does. 0 or the database's status.
    static int GetAccess(const CString& name, int kind, const CString& user, bool& restricted,
                         CString& holder);
    // Who holds the edit mark of a method now; "" when nobody does. 0 or the database's status.
    static int EditHolder(const CString& name, int kind, CString& holder);
    // Every stored version of a name, oldest first; removed ones only with `includeRemoved`.
    static int Summaries(const CString& name, int kind, std::vector<MethodSummary>& out,
                         bool includeRemoved = true);
    // The highest version number the name ever had, 0 for a name never stored.
    static int GetMaxVersion(const CString& name, int kind);
    // Rights the changes below need of the current user; each is checked here as well as by the dialogs,
    // because other programs reach the same storage.
    static constexpr int kLockRight = 30;
    static constexpr int kClearEditMarkRight = 51;
    static constexpr int kRestoreRight = 52;
    // Clears the edit mark of whoever holds it (a user who left an editor open), audited as `user`.
    static int ClearEditMark(const CString& name, int kind, const CString& user);
    // Makes the content of version `id` the new current version of its name, stored by `user`; a removed
    // method is listed again. Earlier versions stay as they were. `newId` receives the new version's id.
    static int UnRemove(quint32 id, const CString& user, quint32* newId = nullptr);

    // The right a user needs to remove methods of `kind`; -1 for the kinds that are never removed.
    static int RemovePrivilege(int kind);
    // Whether the current user may remove methods of this kind at all (the name is not consulted).
    static bool IsDeletable(const CString& name, int kind);

    // A name a user may store under: 1-30 characters, no control characters, no leading or trailing blanks,
    // and not starting with "!", which the reserved names use.
    static bool IsNameValid(const CString& name);
    static bool IsReservedName(const CString& name);
    // A stored method name as a person reads it: the run's temporary method is an untitled one (the
    // framework's untitled text); every other name reads as stored.
    static CString ShownName(const CString& name);

    // The columns of the method table: id, name, type and comment.
    static const FieldDefs& GetFieldDefs();

    int Kind() const { return m_kind; }
    quint32 GetId() const { return m_id; }
    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    const CString& GetComment() const { return m_comment; }
    void SetComment(const CString& comment) { m_comment = comment; }
    int GetVersion() const { return m_version; }
    const CString& GetStoredBy() const { return m_storedBy; }
    const QDateTime& GetStored() const { return m_stored; }
    int GetEditState() const { return m_editState; }
    const CString& GetEditHolder() const { return m_editHolder; }

    bool IsLocked() const { return m_locked; }
    // The user who locked the method; "" while it is not locked.
    const CString& GetLockText() const { return m_lockText; }
    // Locks the method (every version of its name) against change, audited as `user`. METHOD_FROZEN when
    // it is locked already, METHOD_LOCKED while another user holds its edit mark.
    int Lock(const CString& user);

    // Marks the method (by name and kind) for editing by `user`. kMarked when marked (or already marked by
    // that user); kHeldByOther with GetEditHolder() naming the holder; kMarkRefused for an unnamed or
    // removed method or a database failure.
    int MarkForEdit(const CString& user);
    // Releases this user's mark (taken by MarkForEdit); 0 also when there was none.
    int UnMarkForEdit(int release = 1);
    // The same marks by name, for a method not fetched (an editor that shows a method set takes the marks of
    // the methods the set names). `holder` receives who holds the mark after the call.
    static int MarkForEdit(const CString& name, int kind, const CString& user, CString* holder = nullptr);
    // Releases `user`'s mark of a name; another user's mark stays. 0 also when there was none.
    static int UnMarkForEdit(const CString& name, int kind, const CString& user);
    // Turns the method into a new, unstored copy named `name` (how a template is used): null id, no comment,
    // edit state kNewFromTemplate; storing it makes a new method.
    void MakeNewFromTemplate(const CString& name);
    bool IsMarkedForEditBy(const CString& user) const;
    // Two copies of one method share this user's edit mark: when either holds it, both do (the mark is
    // the name's, so releasing it through either releases it for both).
    void ShareEditMark(Method& other);
    static int UnMarkAllForEditBy(const CString& user);

    // Stores the method as the next version of its name, audited as `user` with `comment`. A method that was
    // fetched must still be the current version (METHOD_STALE_VERSION otherwise); a new one must not reuse
    // a name in use (METHOD_EXISTS). Refused with METHOD_NAME_INVALID, METHOD_NAME_RESERVED or
    // METHOD_LOCKED; a refused store changes nothing. On success the method carries its new id and version.
    int Store(const CString& user, const CString& comment = CString());
    // What is written with a new version in its transaction (the signature that signs it): given the new
    // id and version, 0 or a status that stores nothing.
    using Alongside = std::function<int(quint32 id, int version)>;
    int Store(const CString& user, const CString& comment, const Alongside& alongside);
    // Makes this method the successor of the current version of its name (if there is one), so that the
    // next Store replaces that version: a save under a name in use that the user agreed to.
    void ReplaceCurrent();
    // Stores under a reserved name: always a new current version, whatever was stored before, so two
    // workstations running unnamed methods each keep the version their run refers to.
    int StoreReserved(const char* reservedName, const CString& user);

protected:
    explicit Method(int kind);
    Method(const Method&) = default;
    Method& operator=(const Method&) = default;

    // The kind-specific content; each class writes its own format number first.
    virtual void WriteBody(QDataStream& out) const = 0;
    virtual bool ReadBody(QDataStream& in) = 0;

private:
    // METHOD_FROZEN when the method of that name is locked, else 0 or the database's status.
    static int refuseLocked(const CString& name, int kind);
    // `auditAction`: the MethodAudit action the new version is recorded with.
    int storeVersion(const CString& user, const CString& comment, bool reserved, int auditAction,
                     const Alongside& alongside = {});
    static std::unique_ptr<Method> fetchWhere(const QString& where, const QString& name, int kind, quint32 id,
                                              int* status);

    int m_kind;
    quint32 m_id;
    CString m_name;
    CString m_storedName; // the name version m_id was stored under
    CString m_comment;
    int m_version = 0;
    CString m_storedBy;
    QDateTime m_stored;
    int m_editState = kNotMarked;
    CString m_editHolder;
    bool m_locked = false;
    CString m_lockText;
};
