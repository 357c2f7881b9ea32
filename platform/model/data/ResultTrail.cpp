/*
 * Reads audit records for up to three keys and turns each into a table row. The query text is
 * assembled first, with a date condition for each limit that is set, and its placeholders are
 * bound afterwards under the same conditions. The field definitions describe the row's members to
 * the table, and the date is converted to the number its date field expects.
 */
#include <base/data/AuditorBase.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <model/data/ModelDb.h>
#include <model/data/ModelFields.h>
#include <model/data/ResultTrail.h>

const FieldDefs& ResultTrail::GetFieldDefs()
{
    using ModelFields::Field;
    using E = ResultTrail;
    static const FieldDefs defs = [] {
        FieldDefs d;
        // The date is held as a double but must be shown as a date, so its definition is spelled
        // out with the date type.
        FieldDef dated(24920, FieldTypeDate, ModelFields::OffsetOf(&E::dated), 0, 0, 0.0, 0.0, true, 0, 0,
                       CString("AUDITTRAIL"), CString("DATED"), true);
        dated.title = "Date";
        d.Append(dated);
        d.Append(Field(24921, &E::user, "AUDITTRAIL", "USR", "User", 30));
        d.Append(Field(24922, &E::station, "AUDITTRAIL", "STATION", "Computer", 30));
        d.Append(Field(24923, &E::action, "AUDITTRAIL", "ACTION", "Action"));
        d.Append(Field(24926, &E::object, "AUDITTRAIL", "TEXT1", "Object", 40));
        d.Append(Field(24927, &E::oldValue, "AUDITTRAIL", "TEXT2", "Old Value", 30));
        d.Append(Field(24928, &E::newValue, "AUDITTRAIL", "TEXT3", "New Value", 30));
        d.Append(Field(24924, &E::comment, "AUDITTRAIL", "COMMENTS", "Comments", 40));
        d.Append(Field(24925, &E::key, "AUDITTRAIL", "KEY", "Key", 20));
        // The rows mirror stored audit records, so no column may be edited.
        for (FieldDef& def : d)
            def.readOnly = true;
        return d;
    }();
    return defs;
}

double ResultTrail::ToFieldDate(const QDateTime& when)
{
    static const QDate origin(1899, 12, 30);
    const QDateTime local = when.toLocalTime();
    // Whole days plus the fraction of the day, by the local clock: noon on 1 January 1900 gives
    // 2.5.
    return double(origin.daysTo(local.date())) + local.time().msecsSinceStartOfDay() / 86400000.0;
}

int ResultTrails::GetResultTrails(quint32 resultSetId, quint32 resultId, quint32 injectionId, int,
                                  const OraDate& from, const OraDate& to, ResultTrails& out)
{
    out.clear();
    // Every key is bound; a null id gets a key no record carries.
    const CString none("-");
    const auto keyOf = [&none](quint32 id, CString (*make)(quint32)) {
        return id == GetNULL_IDENT() ? none : make(id);
    };
    QString sql = QStringLiteral("SELECT %1 FROM AUDITTRAIL WHERE KEY IN (:rs, :r, :inj)")
                      .arg(StoredAuditRecord::Columns());
    // The trail stores its dates in UTC.
    if (from.IsSet())
        sql += QStringLiteral(" AND DATED >= :from");
    // The upper limit is exclusive, so adjoining periods share no record: one dated exactly at the
    // limit belongs to the later period.
    if (to.IsSet())
        sql += QStringLiteral(" AND DATED < :to");
    sql += QStringLiteral(" ORDER BY ID");
    SqlCursor cursor;
    int rc = cursor.Prepare(sql);
    if (rc == 0)
        rc = cursor.Bind(QStringLiteral("rs"), keyOf(resultSetId, &AuditorBase::MakeResultSetRecordKey).toQString());
    if (rc == 0)
        rc = cursor.Bind(QStringLiteral("r"), keyOf(resultId, &AuditorBase::MakeResultRecordKey).toQString());
    if (rc == 0)
        rc = cursor.Bind(QStringLiteral("inj"), keyOf(injectionId, &AuditorBase::MakeInjectionRecordKey).toQString());
    // Bound only when the condition was added above; the two tests must stay alike, or a
    // placeholder and its value would not match.
    if (rc == 0 && from.IsSet())
        rc = cursor.Bind(QStringLiteral("from"), from.DateTime().toUTC());
    if (rc == 0 && to.IsSet())
        rc = cursor.Bind(QStringLiteral("to"), to.DateTime().toUTC());
    if (rc == 0)
        rc = cursor.Execute();
    while (rc == 0 && (rc = cursor.Fetch()) == 0) {
        const StoredAuditRecord stored = StoredAuditRecord::FromCursor(cursor);
        ResultTrail row;
        row.recordId = stored.id;
        // Column 1 is read by position, so the order of StoredAuditRecord::Columns() matters here.
        row.dated = ResultTrail::ToFieldDate(cursor.DateTime(1));
        row.user = stored.record.user;
        row.station = stored.record.station;
        row.action = stored.record.action;
        row.object = stored.record.text1;
        row.oldValue = stored.record.text2;
        row.newValue = stored.record.text3;
        row.comment = stored.record.comment;
        row.key = stored.record.key;
        out.push_back(std::move(row));
    }
    // Running out of rows is the normal end, including for an empty trail. After another status,
    // rows read before it are still in the list.
    return rc == SQL_NO_DATA ? 0 : rc;
}
