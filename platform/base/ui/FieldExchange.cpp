/*
 * Moves values between a record and the controls of a dialog, in the direction m_bSaveAndValidate
 * gives. DDX_Fields finds each row's definition and picks the exchange by the control's class.
 * Enumerated combos go through ObjectToCombo and ComboToObject, check boxes through the raw 32-bit
 * value, and the rest through the definition's text form. Rows are saved one by one, so when one
 * is refused the rows before it are already written to the record.
 */
#include <base/data/FieldDefs.h>
#include <base/ui/FieldExchange.h>
#include <base/ui/MEdit.h>
#include <cstring>
#include <framework/core/Exceptions.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CEdit.h>
#include <framework/ui/windows/Messages.h>
#include <resources/Resources.h>
#include <resources/baseui_ids.h>

namespace {

// The message comes first because Fail does not return; no statement after a call of refuse runs.
[[noreturn]] void refuse(CDataExchange* pDX, const CString& message)
{
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

qint32 readInt(const FieldDef& def, const void* record)
{
    qint32 value = 0;
    // Copied as bytes, so the address needs no alignment; yes/no fields take four bytes in the
    // record just as enumerated ones do.
    std::memcpy(&value, def.GetDataPtr(record), sizeof value);
    return value;
}

void writeInt(const FieldDef& def, void* record, qint32 value)
{
    std::memcpy(def.GetDataPtr(record), &value, sizeof value);
}

bool isEnumerated(const FieldDef& def)
{
    return def.type == FieldTypeEnum || def.type == FieldTypeBool;
}

// The text that parses back to the value a combo entry stands for.
CString textOfValue(const FieldDef& def, int value)
{
    if (const CString* text = def.GetEnumDefs().GetText(value))
        return *text;
    // A value the enumeration does not name becomes its digits: 7 is looked up as "7".
    return CString(QString::number(value));
}

} // namespace

void DDX_Fields(CDataExchange* pDX, void* record, const FieldDefs& defs, const IdMap* map, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const FieldDef* def = defs.GetDef(map[i].fieldId);
        if (def == nullptr)
            AfxThrowInvalidArgException();
        CWnd* ctl = pDX->PrepareCtrl(map[i].ctlId);
        // A button that is not a check box falls through to the text exchange.
        if (dynamic_cast<CComboBox*>(ctl) != nullptr)
            DDX_CBField(pDX, map[i].ctlId, *def, record);
        else if (auto* button = dynamic_cast<CButton*>(ctl); button != nullptr && button->IsCheckBox())
            DDX_BoolField(pDX, map[i].ctlId, *def, record);
        else
            DDX_Field(pDX, map[i].ctlId, *def, record);
    }
}

void DDX_Fields(CDataExchange* pDX, void* record, const FieldDefs& defs, const std::vector<IdMap>& map)
{
    DDX_Fields(pDX, record, defs, map.data(), map.size());
}

void DDX_Field(CDataExchange* pDX, int nIDC, const FieldDef& def, void* record, UINT charMask, int, int)
{
    CWnd* ctl = pDX->PrepareEditCtrl(nIDC);
    if (auto* edit = dynamic_cast<MEdit*>(ctl); edit != nullptr && charMask != 0)
        edit->SetFlags(charMask);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        def.Get(record, text);
        ctl->SetWindowText(text);
        return;
    }
    CString text;
    ctl->GetWindowText(text);
    CString message;
    // Set may refuse without giving a message; the text for a required field then stands in.
    if (def.Set(record, text, true, message) != 0)
        refuse(pDX, message.IsEmpty() ? Resources::string(IDS_FIELD_REQUIRED) : message);
}

void DDX_CBField(CDataExchange* pDX, int nIDC, const FieldDef& def, void* record)
{
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (combo == nullptr)
        AfxThrowInvalidArgException();
    if (!isEnumerated(def)) {
        CString text;
        if (!pDX->m_bSaveAndValidate)
            def.Get(record, text);
        // One call serves both directions: text comes from the record before it when showing, and
        // from the combo after it when saving.
        VekDDX_Combo(pDX, nIDC, text);
        if (pDX->m_bSaveAndValidate) {
            CString message;
            if (def.Set(record, text, true, message) != 0)
                refuse(pDX, message);
        }
        return;
    }
    if (!pDX->m_bSaveAndValidate) {
        ObjectToCombo(*combo, def, record);
        return;
    }
    // A selected entry wins; the typed text counts only when there is none.
    if (ComboToObject(*combo, def, record))
        return;
    CString typed;
    combo->GetWindowText(typed);
    if (typed.IsEmpty() && def.nullable) {
        def.SetNull(record);
        return;
    }
    // A typed text that names an entry counts as choosing it.
    int value = 0;
    if (!typed.IsEmpty() && def.GetEnumDefs().GetValue(typed, value)) {
        writeInt(def, record, value);
        return;
    }
    refuse(pDX, typed.IsEmpty() ? Resources::string(IDS_FIELD_REQUIRED)
                                : Resources::format(IDS_FIELD_NOT_A_CHOICE, typed));
}

void DDX_BoolField(CDataExchange* pDX, int nIDC, const FieldDef& def, void* record)
{
    auto* button = dynamic_cast<CButton*>(pDX->PrepareCtrl(nIDC));
    if (button == nullptr)
        AfxThrowInvalidArgException();
    if (!pDX->m_bSaveAndValidate) {
        // An unset field shows as unchecked, and saving the box then stores 0, not unset.
        button->SetCheck(!def.IsNull(record) && readInt(def, record) != 0 ? 1 : 0);
        return;
    }
    // The indeterminate state (2) is stored as 0 too.
    writeInt(def, record, button->GetCheck() == 1 ? 1 : 0);
}

void VekDDX_Combo(CDataExchange* pDX, int nIDC, CString& value)
{
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (combo == nullptr)
        AfxThrowInvalidArgException();
    if (pDX->m_bSaveAndValidate) {
        const int selected = combo->GetCurSel();
        // A list without an edit field gives the entry's text; an editable combo gives what its
        // field shows, whatever is selected.
        if (selected >= 0 && !combo->HasEdit())
            combo->GetLBText(selected, value);
        else
            combo->GetWindowText(value);
        return;
    }
    const int index = value.IsEmpty() ? -1 : combo->FindStringExact(-1, value);
    combo->SetCurSel(index);
    // Must follow SetCurSel, as selecting -1 clears the edit field.
    if (index < 0 && combo->HasEdit())
        combo->SetWindowText(value);
}

void FieldEnable(CWnd* pCtl, int state, CWnd* pLabel)
{
    if (pCtl == nullptr)
        return;
    const bool enabled = state != FieldStateNone;
    // A read-only edit stays enabled so that its text can still be selected and scrolled. Other
    // controls have no such mode and are disabled, while their label stays enabled.
    if (auto* edit = dynamic_cast<CEdit*>(pCtl)) {
        edit->SetReadOnly(state == FieldStateReadOnly);
        edit->EnableWindow(enabled ? TRUE : FALSE);
        if (!enabled)
            edit->SetWindowText("");
    } else {
        pCtl->EnableWindow(state == FieldStateEdit ? TRUE : FALSE);
    }
    if (pLabel != nullptr)
        pLabel->EnableWindow(enabled ? TRUE : FALSE);
}

void FillCombo(CComboBox& combo, const FieldDef& def)
{
    for (const auto& [value, text] : def.GetEnumDefs()) {
        const int index = combo.AddString(text);
        // The step through quint32 keeps a negative value from being sign-extended in a 64-bit
        // DWORD_PTR: -1 is stored as 0xFFFFFFFF. ObjectToCombo casts the same way, or its
        // comparison would miss.
        combo.SetItemData(index, static_cast<DWORD_PTR>(static_cast<quint32>(value)));
    }
}

void ObjectToCombo(CComboBox& combo, const FieldDef& def, const void* record)
{
    // Entries already there are kept, so showing a second record adds no duplicates.
    if (combo.GetCount() == 0)
        FillCombo(combo, def);
    int selected = -1;
    if (!def.IsNull(record)) {
        const auto wanted = static_cast<DWORD_PTR>(static_cast<quint32>(readInt(def, record)));
        for (int i = 0; i < combo.GetCount(); ++i) {
            if (combo.GetItemData(i) == wanted) {
                selected = i;
                break;
            }
        }
        // A combo filled by hand with texts only: find the value's text.
        if (selected < 0)
            selected = combo.FindStringExact(-1, textOfValue(def, readInt(def, record)));
    }
    // Still -1 when the field is unset or nothing matched, which clears the selection an earlier
    // record left.
    combo.SetCurSel(selected);
}

bool ComboToObject(CComboBox& combo, const FieldDef& def, void* record)
{
    const int selected = combo.GetCurSel();
    if (selected < 0)
        return false;
    // A combo filled with the enumeration's texts only (no item data) still names its value.
    CString text;
    combo.GetLBText(selected, text);
    int value = 0;
    // The text is tried before the item data, because an entry added without data reads 0, which
    // could pass for a real value. The casts restore the sign: 0xFFFFFFFF becomes -1 again.
    if (!def.GetEnumDefs().GetValue(text, value))
        value = static_cast<qint32>(static_cast<quint32>(combo.GetItemData(selected)));
    writeInt(def, record, value);
    return true;
}

CWnd* NextControl(CWnd* pCtl)
{
    // Sibling order is the tab order in a dialog; the last control has no next one and gives null.
    return pCtl != nullptr ? pCtl->GetWindow(GW_HWNDNEXT) : nullptr;
}
