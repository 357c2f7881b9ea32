// A report group definition: a group's kind, size, text and font kept under a name, from which the
// editor builds groups for the page. Stored definitions live in the DRAWDEF table of a project (its
// own) or of the shared schema (every project's); a name is unique in its table without regard to case.
// Every change of the table is written together with its audit record in one transaction.
#pragma once

#include <framework/core/CString.h>
#include <functional>
#include <model/data/RptGrp.h>
#include <vector>

class SqlConnection;

class DrawDef
{
public:
    static constexpr int kMaxName = 30;
    // Audit actions of the table.
    static constexpr int kAuditRenamed = 282;
    static constexpr int kAuditStored = 283;

    DrawDef() = default;
    DrawDef(const CString& defName, const RptGrp& prototype) : name(defName), group(prototype) {}

    int Type() const { return group.type; }
    bool IsStored() const { return stored; }
    // A group for the page built from the definition, unselected and at the page's origin.
    RptGrp BuildGroup() const;
    // A definition of the group's content (its place is the page's, not the definition's).
    static DrawDef FromGroup(const CString& defName, const RptGrp& group);

    // The definition's own bytes (name, kind, size, text, font), as the table stores them.
    QByteArray Pack() const;
    // False for bytes that are no definition.
    bool Unpack(const QByteArray& bytes);

    // Every stored definition of the connection's schema, sorted by name, stored mark set.
    static int LoadAll(SqlConnection& connection, std::vector<DrawDef>& out);
    // Stores a new record under the definition's name (SQL_ERR_CONSTRAINT when the name is taken) with
    // audit record 283; sets the stored mark on success.
    int Store(SqlConnection& connection);
    // Removes the record of the name with an audit record; SQL_NO_DATA when there is none.
    static int Remove(SqlConnection& connection, const CString& defName);
    // Gives the stored definition `newName`: the record under the new name is written first and the old
    // one removed after it, in one transaction with audit records 282 (old name) and 283. With
    // `replaceOther` a record already holding the new name (another definition, or this one in other
    // letter case) goes in the same transaction. On any failure nothing changes and the definition
    // keeps its name.
    int Rename(SqlConnection& connection, const CString& newName, bool replaceOther);
    // Empties the table, with an audit record saying how many went.
    static int Purge(SqlConnection& connection);

    // `base` when no definition has it, else its first kMaxName - d characters followed by n (n of d
    // digits) for the first n = 1, 2, ... that `taken` answers false for.
    static CString UniqueName(const CString& base, const std::function<bool(const CString&)>& taken);

    CString name;
    RptGrp group;

private:
    int WriteRecord(SqlConnection& connection) const;
    bool stored = false;
};
