/*
 * Compares custom fields by name, kind by kind, and describes the differences as rows. Load reads
 * the project's lists and pairs them with the archive's; Rows walks the pairs under a kind mask,
 * through compareKind and compareField; Differ asks whether one of those rows is marked as
 * differing. The pairs hold plain pointers into the archive and into the comparison itself, so
 * both must stay in place while the pairs are used.
 */
#include "CustomFieldMismatch.h"

#include <algorithm>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <interchange/ArchiveCollection.h>
#include <model/data/CustomFields.h>
#include <resources/copypaste_ids.h>

namespace CustomFieldMismatch {

namespace {

bool isTextField(const FieldDef& field)
{
    return field.type == FieldTypeChars || field.type == FieldTypeCString;
}

// A field with entries counts even when its type is another. compareField tests for text first, so
// a text field with entries is judged by its width alone.
bool isEnumField(const FieldDef& field)
{
    return field.type == FieldTypeEnum || !field.GetEnumDefs().empty();
}

CString nameOf(const FieldDef& field)
{
    return field.GetName();
}

void compareField(const FieldDef& archived, const FieldDef& project, std::vector<CustomFieldMismatchRow>& out)
{
    const CString name = nameOf(archived);
    if (project.type != archived.type) {
        out.push_back({name, name, IDS_COPY_FIELD_OTHER_TYPE, true});
        return;
    }
    // Only a narrower project field matters: a width of 50 going into 30 gives a row, 30 going
    // into 50 gives none.
    if (isTextField(archived)) {
        if (project.width < archived.width)
            out.push_back({name, name, IDS_COPY_FIELD_TOO_SMALL, true});
        return;
    }
    if (!isEnumField(archived))
        return;
    // When the entries differ, a narrower project field decides the text of the row; `differs`
    // stays false either way.
    const int problem =
        project.width < archived.width ? IDS_COPY_FIELD_TOO_SMALL : IDS_COPY_FIELD_OTHER_ENTRIES;
    const EnumDefs& a = archived.GetEnumDefs();
    const EnumDefs& p = project.GetEnumDefs();
    if (a.size() != p.size()) {
        out.push_back({name, name, problem});
        return;
    }
    // Entries are matched by position and by text without regard to case: "Yes, No" equals "yes,
    // no" but not "No, Yes".
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].second.toQString().compare(p[i].second.toQString(), Qt::CaseInsensitive) != 0)
            out.push_back({name, name, problem});
}

void compareKind(const FieldDefs& archived, const FieldDefs& project,
                 std::vector<CustomFieldMismatchRow>& out)
{
    for (const FieldDef& field : archived) {
        const int found = project.Find(nameOf(field));
        if (found < 0)
            out.push_back({nameOf(field), CString(), IDS_COPY_FIELD_MISSING_IN_PROJECT, true});
        else
            compareField(field, project[size_t(found)], out);
    }
    // The second pass finds what the first cannot, the fields only the project has; they follow
    // the archive's fields of the same kind.
    for (const FieldDef& field : project)
        if (archived.Find(nameOf(field)) < 0)
            out.push_back({CString(), nameOf(field), IDS_COPY_FIELD_MISSING_IN_COPY, true});
}

} // namespace

std::vector<CustomFieldMismatchRow> Rows(int mask, const std::vector<CustomFieldKindPair>& kinds)
{
    std::vector<CustomFieldMismatchRow> rows;
    // A mask of 9 takes the pairs with bits 8 and 1 and passes over the others.
    for (const CustomFieldKindPair& kind : kinds)
        if ((mask & kind.kind) != 0 && kind.archived && kind.project)
            compareKind(*kind.archived, *kind.project, rows);
    return rows;
}

bool Differ(int mask, const std::vector<CustomFieldKindPair>& kinds)
{
    const std::vector<CustomFieldMismatchRow> rows = Rows(mask, kinds);
    return std::any_of(rows.begin(), rows.end(),
                       [](const CustomFieldMismatchRow& row) { return row.differs; });
}

} // namespace CustomFieldMismatch

int CustomFieldComparison::Load(const ArchiveCollection& archive)
{
    mask = archive.AreThereCustomFields();
    // Emptied before the first return, so that after a failed load Rows finds no pairs and gives
    // no rows.
    kinds.clear();
    const ProjectContext* context = ProjectContext::Current();
    SqlConnection* connection = context != nullptr ? context->Connection() : nullptr;
    if (connection == nullptr)
        return SQL_ERR_CONNECT;
    const std::pair<int, FieldDefs*> lists[] = {{CustomFields::KindSampleSet, &projectSampleSet},
                                                {CustomFields::KindVial, &projectVial},
                                                {CustomFields::KindPeak, &projectPeak},
                                                {CustomFields::KindResult, &projectResult}};
    for (const auto& [kind, list] : lists) {
        // Cleared before the mask is tested, so that no fields of an earlier load survive for a
        // kind this archive lacks.
        list->clear();
        if ((mask & kind) == 0)
            continue;
        if (const int rc = CustomFields::List(*connection, QString(), kind, *list))
            return rc;
    }
    // The project holds no fields of vial amounts: that archived list has nothing to meet.
    kinds = {{8, &archive.archivedSampleSetCFields, &projectSampleSet},
             {16, &archive.archivedVialAmountCFields, nullptr},
             {1, &archive.archivedVialCFields, &projectVial},
             {4, &archive.archivedPeakCFields, &projectPeak},
             {2, &archive.archivedResultCFields, &projectResult}};
    return 0;
}
