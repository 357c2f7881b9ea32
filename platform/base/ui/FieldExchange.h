// Dialog data exchange through field definitions: a record's fields are shown in controls formatted as
// their FieldDef says, and read back parsed, range-checked and validated by the same definition. A value
// that is refused shows why, puts the focus on its control and fails the exchange (the dialog stays
// open, the record keeps its old value).
//
// Edits take the text of the value ("" for an unset value, which an empty edit sets again when the field
// may be unset); combo boxes of enumerated fields show the enumeration's texts with the values as item
// data; check boxes show yes/no fields.
#pragma once

#include <cstddef>
#include <framework/core/CString.h>
#include <framework/ui/windows/WinTypes.h>
#include <vector>

class CComboBox;
class CDataExchange;
class CWnd;
class FieldDef;
class FieldDefs;

// One row of a control map: the control, the field it shows, and a row option. The option is the
// label flag that enabling reads (FieldsEnable: 1 when the control after the edit in tab order is its
// label); the exchange itself does not read it.
struct IdMap
{
    int ctlId = 0;
    int fieldId = 0;
    double option = 0.0;
};

// Every row of the map: the control kind decides the exchange (edit: DDX_Field, combo: DDX_CBField,
// check box: DDX_BoolField). A field the definitions do not hold, or a control the dialog does not have,
// is a program fault.
void DDX_Fields(CDataExchange* pDX, void* record, const FieldDefs& defs, const IdMap* map, size_t count);
void DDX_Fields(CDataExchange* pDX, void* record, const FieldDefs& defs, const std::vector<IdMap>& map);
template <size_t N>
void DDX_Fields(CDataExchange* pDX, void* record, const FieldDefs& defs, const IdMap (&map)[N])
{
    DDX_Fields(pDX, record, defs, map, N);
}

// An edit and one field. charMask: the characters the edit accepts when it is an MEdit (MEdit's classes;
// 0 = by the field's type). The value is always checked against the definition (the two last arguments
// are kept for callers).
void DDX_Field(CDataExchange* pDX, int nIDC, const FieldDef& def, void* record, UINT charMask = 0,
               int validate = 1, int = 0);
// A combo box and an enumerated field (item data = the value); other fields exchange the combo's text.
void DDX_CBField(CDataExchange* pDX, int nIDC, const FieldDef& def, void* record);
// A check box and a yes/no field.
void DDX_BoolField(CDataExchange* pDX, int nIDC, const FieldDef& def, void* record);
// A combo box's text: out, the selected entry's (or the typed) text; in, selects the entry of exactly
// that text, or for an editable combo puts the text in its field.
void VekDDX_Combo(CDataExchange* pDX, int nIDC, CString& value);

// Field states for FieldEnable.
enum FieldState
{
    FieldStateNone = 0,     // no data: disabled and empty
    FieldStateEdit = 1,     // enabled
    FieldStateReadOnly = 2, // shown but not editable
};
// Enables a control (and its label) for a state.
void FieldEnable(CWnd* pCtl, int state, CWnd* pLabel = nullptr);
// Each row of the map with the state `stateOf` answers for its field; a row with option 1 takes the
// control after the edit in tab order as its label.
template <class StateOf> void FieldsEnable(CWnd* pDlg, const IdMap* map, size_t count, StateOf stateOf);

// Fills a combo with the enumeration of an enumerated field (item data = the value), in order.
void FillCombo(CComboBox& combo, const FieldDef& def);
// Selects the entry of the combo whose item data is the record's value (none when unset or absent); the
// combo is filled first when empty.
void ObjectToCombo(CComboBox& combo, const FieldDef& def, const void* record);
// The record's value from the combo's selected entry; false (record unchanged) without a selection.
bool ComboToObject(CComboBox& combo, const FieldDef& def, void* record);

// The control that follows pCtl in its dialog's tab order (its label in the suite's templates).
CWnd* NextControl(CWnd* pCtl);

template <class StateOf> void FieldsEnable(CWnd* pDlg, const IdMap* map, size_t count, StateOf stateOf)
{
    for (size_t i = 0; i < count; ++i) {
        CWnd* ctl = pDlg != nullptr ? pDlg->GetDlgItem(map[i].ctlId) : nullptr;
        if (ctl == nullptr)
            continue;
        FieldEnable(ctl, stateOf(map[i].fieldId), map[i].option == 1.0 ? NextControl(ctl) : nullptr);
    }
}
