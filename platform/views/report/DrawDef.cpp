/*
 * Keeps report group definitions in the DRAWDEF table and turns them into page groups and back.
 * The helpers and WriteRecord return SQL codes without ending the transaction; the public methods
 * that change the table chain them, stop at the first code other than 0 and hand the result once
 * to connection.Finish. An object's own name and stored mark change only after Finish has returned
 * 0.
 */
#include "DrawDef.h"

#include <QDataStream>
#include <QIODevice>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <model/data/ModelStream.h>

namespace {

constexpr qint32 kDrawDefFormat = 1;

// Folds the letter case, so "Peaks" and "PEAKS" give the same key; inserts, deletes and audit keys
// must all go through here to mean the same record.
QString drawDefKey(const CString& name)
{
    return name.toQString().toUpper();
}

// A record on the connection that changes the table, so it stands or falls with the change.
int drawDefAudit(SqlConnection& connection, int action, const CString& text1, const CString& text2,
                 const CString& name)
{
    AuditRecord record;
    record.action = action;
    record.text1 = text1;
    record.text2 = text2;
    record.key = CString(QStringLiteral("DRAWDEF:") + drawDefKey(name));
    // Without a current project context the record is still written, with user and project left at
    // their defaults.
    if (const ProjectContext* context = ProjectContext::Current()) {
        record.user = context->UserName();
        record.project = context->ProjectName();
    }
    record.station = Environment::ComputerName();
    return AuditorBase::Write(connection, record);
}

int drawDefDelete(SqlConnection& connection, const CString& name)
{
    SqlCursor cursor(false, &connection);
    int rc = cursor.Execute(QStringLiteral("DELETE FROM DRAWDEF WHERE NAME_KEY = :key"), {{"key", drawDefKey(name)}});
    // A delete that matches no row is no error in SQL, so the row count has to tell the caller
    // that the name was absent.
    if (rc == 0 && cursor.RowsAffected() == 0)
        rc = SQL_NO_DATA;
    return rc;
}

} // namespace

RptGrp DrawDef::BuildGroup() const
{
    RptGrp built = group;
    built.left = 0;
    built.bottom = 0;
    built.selected = false;
    return built;
}

DrawDef DrawDef::FromGroup(const CString& defName, const RptGrp& source)
{
    DrawDef definition(defName, source);
    definition.group.left = 0;
    definition.group.bottom = 0;
    definition.group.selected = false;
    return definition;
}

QByteArray DrawDef::Pack() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kDrawDefFormat << name << group;
    return bytes;
}

bool DrawDef::Unpack(const QByteArray& bytes)
{
    QDataStream in(bytes);
    qint32 format = 0;
    // Reads into a temporary, so bytes that fail a check leave this definition as it was.
    DrawDef read;
    in >> format;
    if (format != kDrawDefFormat)
        return false;
    in >> read.name >> read.group;
    if (in.status() != QDataStream::Ok || read.name.GetLength() > kMaxName)
        return false;
    name = read.name;
    group = read.group;
    return true;
}

int DrawDef::LoadAll(SqlConnection& connection, std::vector<DrawDef>& out)
{
    out.clear();
    SqlCursor cursor(false, &connection);
    int rc = cursor.Execute(QStringLiteral("SELECT NAME, DEFINITION FROM DRAWDEF ORDER BY NAME_KEY"));
    // Fetch ends the loop with SQL_NO_DATA, which becomes 0 below; after any other error `out`
    // keeps the definitions read so far.
    while (rc == 0 && (rc = cursor.Fetch()) == 0) {
        DrawDef definition;
        // A record that cannot be read is left out rather than shown damaged.
        if (!definition.Unpack(cursor.Blob(1)))
            continue;
        definition.name = CString(cursor.Text(0)); // the row's name wins
        definition.stored = true;
        out.push_back(std::move(definition));
    }
    return rc == SQL_NO_DATA ? 0 : rc;
}

int DrawDef::WriteRecord(SqlConnection& connection) const
{
    // An empty or overlong name is refused before any SQL runs.
    if (name.IsEmpty() || name.GetLength() > kMaxName)
        return SQL_ERR_CONSTRAINT;
    SqlCursor cursor(false, &connection);
    int rc = cursor.Execute(
        QStringLiteral("INSERT INTO DRAWDEF (NAME_KEY, NAME, TYPE, DEFINITION) VALUES (:key, :name, :type, :definition)"),
        {{"key", drawDefKey(name)}, {"name", name.toQString()}, {"type", group.type}, {"definition", Pack()}});
    if (rc == 0)
        rc = drawDefAudit(connection, kAuditStored, CString(), name, name);
    return rc;
}

int DrawDef::Store(SqlConnection& connection)
{
    const int rc = connection.Finish(WriteRecord(connection));
    if (rc == 0)
        stored = true;
    return rc;
}

int DrawDef::Remove(SqlConnection& connection, const CString& defName)
{
    int rc = drawDefDelete(connection, defName);
    if (rc == 0)
        rc = drawDefAudit(connection, AuditorBase::ObjectRemoved, defName, CString(), defName);
    return connection.Finish(rc);
}

int DrawDef::Rename(SqlConnection& connection, const CString& newName, bool replaceOther)
{
    const CString oldName = name;
    int rc = 0;
    if (replaceOther) {
        // Finding nothing to replace is fine, so SQL_NO_DATA becomes 0.
        rc = drawDefDelete(connection, newName);
        if (rc == SQL_NO_DATA)
            rc = 0;
    }
    // A change of letter case only: the old record is the one just replaced.
    const bool sameKey = drawDefKey(oldName) == drawDefKey(newName);
    // After "Peaks" has been replaced by "PEAKS", a second delete would find nothing and fail the
    // rename with SQL_NO_DATA. Without `replaceOther` the old record goes here, ahead of the
    // insert, so a change of case does not collide with its own key.
    if (rc == 0 && !(sameKey && replaceOther)) {
        rc = drawDefDelete(connection, oldName);
    }
    // Works on a copy, so this object keeps its old name until Finish succeeds; WriteRecord adds
    // its own audit record ahead of the rename's.
    DrawDef renamed = *this;
    renamed.name = newName;
    if (rc == 0)
        rc = renamed.WriteRecord(connection);
    if (rc == 0)
        rc = drawDefAudit(connection, kAuditRenamed, oldName, newName, newName);
    rc = connection.Finish(rc);
    if (rc == 0)
        name = newName;
    return rc;
}

int DrawDef::Purge(SqlConnection& connection)
{
    SqlCursor cursor(false, &connection);
    int rc = cursor.Execute(QStringLiteral("DELETE FROM DRAWDEF"));
    // Zero rows are not turned into SQL_NO_DATA here, so emptying an empty table is audited too,
    // with a count of 0.
    if (rc == 0)
        rc = drawDefAudit(connection, AuditorBase::ObjectRemoved, CString(QString::number(cursor.RowsAffected())),
                          CString(), CString("*"));
    return connection.Finish(rc);
}

CString DrawDef::UniqueName(const CString& base, const std::function<bool(const CString&)>& taken)
{
    if (!taken(base))
        return base;
    for (int n = 1;; ++n) {
        const QString digits = QString::number(n);
        // Shortens the base to make room for the digits: of 30 characters, n = 9 keeps 29 and n =
        // 10 keeps 28. The loop ends only when `taken` answers false.
        const CString candidate(base.toQString().left(kMaxName - int(digits.size())) + digits);
        if (!taken(candidate))
            return candidate;
    }
}
