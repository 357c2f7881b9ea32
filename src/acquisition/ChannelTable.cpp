/*
 * Lets the user edit a ChannelSelection's rows in place, with the selection deciding what is
 * allowed. Attach must come before Refill, which uses the selection unchecked. A changed cell goes
 * through the range check in CellEdited, while a changed channel name makes CellChangedUpdate
 * adjust the row's kind and value.
 */
#include "ChannelTable.h"

#include "ChannelSelection.h"

#include <cstdlib>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <resources/Resources.h>
#include <resources/liveplot_ids.h>

void ChannelTable::Register()
{
    if (AfxIsControlClassRegistered(kClass))
        return;
    AfxRegisterControlClass(kClass, [] {
        auto* control = new ChannelTable;
        control->SetSelfDeleting();
        return control;
    });
}

void ChannelTable::Attach(ChannelSelection& selection, int nameField, int shownField, int valueField)
{
    m_selection = &selection;
    m_nameField = nameField;
    m_shownField = shownField;
    m_valueField = valueField;
    Table().SetOwnerCombo(nameField);
    Refill();
}

void ChannelTable::Refill()
{
    // The table holds pointers into the selection's vector. Adding or removing rows can move the
    // elements, so the pointers must be collected again before the table uses them.
    std::vector<void*> rows;
    for (ChannelRow& row : m_selection->rows)
        rows.push_back(&row);
    SetRows(rows);
}

ChannelRow* ChannelTable::rowAt(int row) const
{
    return static_cast<ChannelRow*>(const_cast<ChannelTable*>(this)->Table().GetRow(row));
}

bool ChannelTable::OkToEditCell(int fieldId, int row)
{
    const ChannelRow* record = rowAt(row);
    // The shown box is editable in every row, the other columns only in rows that are not plain.
    return record != nullptr && (fieldId == m_shownField || !ChannelSelection::IsPlain(*record));
}

bool ChannelTable::OkToDeleteRow(int row)
{
    const ChannelRow* record = rowAt(row);
    return record != nullptr && !ChannelSelection::IsPlain(*record);
}

void ChannelTable::LoadOwnerCombo(int fieldId, int row, std::vector<CString>& items)
{
    if (fieldId == m_nameField && m_selection != nullptr)
        items = m_selection->NamesFor(rowAt(row));
}

CString ChannelTable::CellEdited(int fieldId, int row, const CString& text)
{
    const ChannelRow* record = rowAt(row);
    if (fieldId == m_valueField && record != nullptr && m_selection != nullptr) {
        if (const ChannelInfo* channel = m_selection->ChannelNamed(record->name)) {
            // Text that does not start with a number reads as 0, so it gets the range message when
            // the channel starts above 0.
            const double value = std::strtod(text, nullptr);
            if (value < channel->low || value > channel->high)
                return Resources::format(IDS_LIVEPLOT_VALUE_RANGE, channel->low, channel->high);
        }
    }
    return TableControl::CellEdited(fieldId, row, text);
}

void ChannelTable::CellChangedUpdate(int fieldId, int row)
{
    ChannelRow* record = rowAt(row);
    if (fieldId != m_nameField || record == nullptr || m_selection == nullptr)
        return;
    m_selection->TakeOverChannel(*record);
    // The kind and value were changed directly in the record, so the row has to be redrawn.
    Table().InvalidateRow(row);
}
