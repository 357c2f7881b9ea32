/*
 * Gathers the results that a given one replaced and describes how a result appears as a table row.
 * GetSupercededResults walks the SUPERSEDED_BY links backwards, fetches each result it reaches and
 * completes it with FillFromVial. GetFieldDefs then binds the columns to the members, so the
 * sample name, vial text and processing date show only what FillFromVial last put there.
 */
#include <algorithm>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <model/data/CheckedResult.h>
#include <model/data/ModelDb.h>
#include <model/data/ModelFields.h>
#include <model/data/ResultTrail.h>
#include <model/data/VialDB.h>

quint32 CheckedResult::Key() const
{
    return id != GetNULL_IDENT() ? id : chromId;
}

// Call it after the result's own fields are loaded. With a null vial id or a failed fetch, the
// sample name and vial text keep their former values, and no error is reported.
void CheckedResult::FillFromVial()
{
    VialDB vial;
    if (vialId != GetNULL_IDENT() && vial.Fetch(vialId) == 0) {
        sampleName = vial.sampleName;
        vialText = vial.position;
    }
    displayValue = comments;
    // An invalid processing time becomes 0.0.
    processedDate = processed.isValid() ? ResultTrail::ToFieldDate(processed) : 0.0;
}

const FieldDefs& CheckedResult::GetFieldDefs()
{
    using ModelFields::Field;
    using E = CheckedResult;
    // Built once, on the first call, and shared by every later caller.
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(30566, &E::id, "RESULT", "ID", "Result Id"));
        d.Append(Field(30584, &E::sampleName, "", "", "Sample Name", 30));
        d.Append(Field(kVialField, &E::vialText, "", "", "Vial", 30));
        // Bound to processedDate, the table's form of the date, and not to the processed member it
        // is derived from.
        FieldDef processed(30605, FieldTypeDate, ModelFields::OffsetOf(&E::processedDate), 0, 0, 0.0, 0.0, true,
                           0, 0, CString("RESULT"), CString("PROCESSED"), true);
        processed.title = "Processed";
        d.Append(processed);
        d.Append(Field(30578, &E::chromId, "RESULT", "CHROM_ID", "Channel Id"));
        d.Append(Field(30567, &E::procMethName, "RESULT", "PROCMETH_NAME", "Processing Method", 30));
        d.Append(Field(30568, &E::channel, "RESULT", "CHANNEL", "Channel", 30));
        d.Append(Field(30569, &E::processedBy, "RESULT", "PROCESSEDBY", "Processed By", 30));
        d.Append(Field(30565, &E::displayValue, "RESULT", "COMMENTS", "Comments", 40));
        d.Append(ModelFields::Flag(kCompareField, &E::compare, "", "", "Compare"));
        // Only the compare flag stays editable.
        for (FieldDef& def : d)
            def.readOnly = def.id != kCompareField;
        return d;
    }();
    return defs;
}

int CheckedResults::GetSupercededResults(quint32, const Result& result, CheckedResults& out)
{
    out.clear();
    if (result.id == GetNULL_IDENT())
        return 0;
    // Breadth first over the links; a store never links in a circle, the visited set keeps it so.
    std::vector<quint32> pending{result.id};
    // Holds the starting result too, so a link leading back to it is not listed.
    std::vector<quint32> seen{result.id};
    while (!pending.empty()) {
        const quint32 by = pending.front();
        pending.erase(pending.begin());
        std::vector<quint32> found;
        SqlCursor cursor;
        int rc = cursor.Execute(QStringLiteral("SELECT ID FROM RESULT WHERE SUPERSEDED_BY = :id ORDER BY ID"),
                                {{"id", ModelDb::Id(by)}});
        while (rc == 0 && (rc = cursor.Fetch()) == 0)
            found.push_back(quint32(cursor.Int(0)));
        // SQL_NO_DATA is the normal end of the rows.
        if (rc != SQL_NO_DATA && rc != 0)
            return rc;
        for (quint32 id : found) {
            if (std::find(seen.begin(), seen.end(), id) != seen.end())
                continue;
            seen.push_back(id);
            auto checked = std::make_unique<CheckedResult>();
            if (const int fetched = checked->Fetch(id))
                return fetched;
            checked->FillFromVial();
            out.push_back(std::move(checked));
            // Queued for its own predecessors: if 9 replaced 7 and 7 replaced 4, the list is 7, 4.
            pending.push_back(id);
        }
    }
    return 0;
}
