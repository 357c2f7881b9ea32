#include "PeakCriteriaColumns.h"

#include <algorithm>
#include <model/data/ModelFields.h>
#include <model/data/PeakFieldRow.h>
#include <resources/Resources.h>
#include <resources/resultviews_ids.h>
#include <views/DefTable.h>

namespace {

using Lists = std::vector<std::vector<CString>>;

// "Criteria" of "Criteria %d": what every criteria heading holds after its field's name.
CString criteriaWord()
{
    CString word = Resources::string(IDS_CRITERIA_COLUMN);
    word.Replace(" %d", "");
    return word;
}

// The criteria of each of the layout's columns for one peak: the field's name, then its texts.
Lists criteriaLists(const PeakFieldRow& peak, const DefTable& def, const FieldDefs& fields)
{
    Lists lists(def.cols.size());
    for (std::size_t k = 0; k < def.cols.size(); ++k) {
        const int fieldId = def.cols[k].fieldId;
        const FieldDef* field = fields.GetDef(fieldId);
        if (field == nullptr)
            continue;
        std::vector<CString> list;
        peak.criteria.MakeStrings(fieldId, field->GetName(), list, true);
        if (list.empty())
            continue;
        // A list made for an earlier column may name this column's field as the one it belongs to.
        const CString key = Criteria::KeyOf(fieldId);
        for (std::size_t j = 0; j < k; ++j)
            if (lists[j].size() > 1 && lists[j][1] == key)
                list = lists[j];
        lists[k] = std::move(list);
    }
    for (std::vector<CString>& list : lists)
        if (list.size() > 1)
            list.erase(list.begin() + 1);
    return lists;
}

} // namespace

void PeakCriteriaColumns::Build(DefTable& def, FieldDefs& fields, const std::vector<PeakFieldRow*>& rows)
{
    std::erase_if(def.cols, [](const ColDef& col) { return IsCriteriaField(col.fieldId); });
    std::erase_if(fields, [](const FieldDef& field) { return IsCriteriaField(field.id); });
    for (PeakFieldRow* row : rows)
        row->criteriaTexts = nullptr;
    m_texts.clear();
    if (!def.ShowsCriteria())
        return;

    std::vector<Lists> lists;
    lists.reserve(rows.size());
    for (const PeakFieldRow* row : rows)
        lists.push_back(criteriaLists(*row, def, fields));

    // A criteria field for every column some peak has criteria for, its text the k-th of the row's texts.
    const std::size_t columns = def.cols.size();
    std::vector<int> slot(columns, -1);
    int count = 0;
    const CString word = criteriaWord();
    for (std::size_t k = 0; k < columns; ++k) {
        const bool used = std::any_of(lists.begin(), lists.end(), [k](const Lists& l) { return !l[k].empty(); });
        if (!used)
            continue;
        slot[k] = count++;
        FieldDef field(kFirstField + int(k), FieldTypeCString, slot[k] * int(sizeof(CString)), 4000, 0, 0.0,
                       4000.0, true, 0, 0, CString(), CString(), true);
        field.title = fields.GetDef(def.cols[k].fieldId)->GetName() + " " + word;
        field.rowMember = ModelFields::OffsetOf(&PeakFieldRow::criteriaTexts);
        fields.Append(field);
    }
    if (count == 0)
        return;

    m_texts.assign(rows.size(), std::vector<CString>(std::size_t(count)));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t k = 0; k < columns; ++k) {
            if (slot[k] < 0)
                continue;
            CString joined;
            for (std::size_t i = 1; i < lists[r][k].size(); ++i)
                joined += lists[r][k][i];
            m_texts[r][std::size_t(slot[k])] = joined;
        }
        rows[r]->criteriaTexts = m_texts[r].data();
    }
    // From the back, so the positions of the columns still to come stay as they were.
    for (std::size_t k = columns; k-- > 0;)
        if (slot[k] >= 0) {
            ColDef col(kFirstField + int(k));
            col.editable = false;
            def.cols.insert(def.cols.begin() + std::ptrdiff_t(k) + 1, col);
        }
}
