/*
 * Each exchange function prepares its control through the CDataExchange, which remembers it, then
 * copies the value in the direction m_bSaveAndValidate gives; DDX_Control only binds an object and
 * prepares nothing. When saving, typed numbers are parsed in full before the variable is written.
 * A range or length check works on the variable afterwards and relies on the remembered control,
 * so it has to follow the exchange of its own control. Refused input shows its message first and
 * then ends in Fail(), whose exception skips the exchanges still to come.
 */
#include "CDataExchange.h"

#include "AfxMessageBox.h"
#include "CButton.h"
#include "CComboBox.h"
#include "CEdit.h"
#include "CListBox.h"
#include "ControlStyles.h"
#include "DialogTemplateBuilder.h"

#include <charconv>
#include <cmath>
#include <framework/core/Exceptions.h>
#include <resources/common_ids.h>
#include <resources/framework_ids.h>
#include <string>

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

// Clears the edit mark as well, so that a mark left by an earlier edit field does not carry over
// to this control.
CWnd* CDataExchange::PrepareCtrl(int nIDC)
{
    CWnd* ctrl = m_pDlgWnd->GetDlgItem(nIDC);
    if (ctrl == nullptr) {
        // An exchange naming a control its template lacks is a program fault, not the user's.
        AfxThrowInvalidArgException();
    }
    m_pLastCtrl = ctrl;
    m_bEditLastControl = false;
    return ctrl;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC)
{
    CWnd* ctrl = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which has just cleared it.
    m_bEditLastControl = true;
    return ctrl;
}

// Callers show their message before calling this, so the focus is set once the box has closed. The
// text is selected only if the control was prepared as an edit and is a CEdit; typing then
// replaces the refused entry.
void CDataExchange::Fail()
{
    if (m_pLastCtrl != nullptr && m_pLastCtrl->IsWindow()) {
        m_pLastCtrl->SetFocus();
        if (auto* edit = dynamic_cast<CEdit*>(m_pLastCtrl); edit != nullptr && m_bEditLastControl) {
            edit->SetSel(0, -1);
        }
    }
    AfxThrowUserException();
}

namespace {

// Strips spaces and tabs from both ends; text of nothing else gives an empty string, which the
// number parsers refuse. For "  42 " first is 2 and the last kept position 3, so 3 - 2 + 1 = 2
// characters remain.
std::string trimmed(const CString& text)
{
    std::string s = text.str();
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Whole numbers in the integer's range; anything else is refused with the value's own text.
template <typename T> void exchangeInteger(CDataExchange* pDX, int nIDC, T& value)
{
    CWnd* ctrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        ctrl->SetWindowText(std::to_string(value).c_str());
        return;
    }
    const CString text = ctrl->GetWindowTextValue();
    std::string s = trimmed(text);
    // from_chars does not accept a leading plus sign, so "+5" is parsed as "5".
    if (!s.empty() && s.front() == '+') {
        s.erase(0, 1);
    }
    T parsed{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    // The end check refuses trailing text: "12abc" parses as 12 but stops before the "a". A number
    // too large for T comes back as an error in ec. Fail() does not return, so value keeps its old
    // content.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() ||
        (std::is_unsigned_v<T> && !s.empty() && s.front() == '-')) {
        AfxMessageBoxFormat(IDS_NOT_A_WHOLE_NUMBER, MB_ICONEXCLAMATION, static_cast<UINT>(-1), text);
        pDX->Fail();
    }
    value = parsed;
}

// digits counts significant digits: the float 0.1, slightly off once widened to double, still
// shows as 0.1 with 6.
template <typename T> void exchangeReal(CDataExchange* pDX, int nIDC, T& value, int digits)
{
    CWnd* ctrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        ctrl->SetWindowText(CString(QString::number(static_cast<double>(value), 'g', digits)));
        return;
    }
    const CString text = ctrl->GetWindowTextValue();
    const std::string s = trimmed(text);
    double parsed = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    // from_chars also reads "inf" and "nan", hence the finite check. The magnitude check matters
    // for float: 1e39 is a valid double but beyond a float's range.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(parsed) ||
        std::abs(parsed) > static_cast<double>(std::numeric_limits<T>::max())) {
        AfxMessageBoxFormat(IDS_NOT_A_NUMBER, MB_ICONEXCLAMATION, static_cast<UINT>(-1), text);
        pDX->Fail();
    }
    value = static_cast<T>(parsed);
}

CComboBox& comboOf(CDataExchange* pDX, int nIDC)
{
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (combo == nullptr) {
        AfxThrowInvalidArgException();
    }
    return *combo;
}

// With exact false a value matches by its beginning: "Re" selects "Red", and the next save then
// stores "Red".
void exchangeComboString(CDataExchange* pDX, int nIDC, CString& value, bool exact)
{
    CComboBox& combo = comboOf(pDX, nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (combo.HasEdit()) {
            value = combo.GetWindowTextValue();
        } else {
            combo.GetLBText(combo.GetCurSel(), value);
        }
        return;
    }
    const int index = exact ? combo.FindStringExact(-1, value) : combo.FindString(-1, value);
    if (index != CB_ERR) {
        combo.SetCurSel(index);
    } else if (combo.HasEdit()) {
        // The text goes in after the deselection, since in Win32 deselecting empties the field.
        combo.SetCurSel(-1);
        combo.SetWindowText(value);
    } else {
        combo.SetCurSel(-1);
    }
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* ctrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = ctrl->GetWindowTextValue();
    } else {
        ctrl->SetWindowText(value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    exchangeInteger(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    exchangeInteger(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    exchangeInteger(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    // A double carries 15 decimal digits faithfully and a float 6, so a number of that length
    // comes back as it was typed.
    exchangeReal(pDX, nIDC, value, 15);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    exchangeReal(pDX, nIDC, value, 6);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    auto* button = dynamic_cast<CButton*>(pDX->PrepareCtrl(nIDC));
    if (button == nullptr) {
        AfxThrowInvalidArgException();
    }
    if (pDX->m_bSaveAndValidate) {
        value = button->GetCheck();
    } else {
        button->SetCheck(value != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
}

// Walks the parent's children from the first button up to the next one with WS_GROUP. Children
// that are not radio buttons are skipped without being counted, so a label between two buttons
// does not shift the index. When loading, a value matching no index, such as -1, unchecks the
// whole group.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* first = pDX->PrepareCtrl(nIDC);
    CWnd* parent = first->GetParent();
    const auto& siblings = parent->Children();
    auto it = std::find(siblings.begin(), siblings.end(), first);
    if (pDX->m_bSaveAndValidate) {
        value = -1;
    }
    int index = 0;
    for (auto cur = it; cur != siblings.end(); ++cur) {
        // The starting button normally carries WS_GROUP itself, so it must not end the walk.
        if (cur != it && ((*cur)->GetStyle() & WS_GROUP) != 0) {
            break;
        }
        auto* radio = dynamic_cast<CButton*>(*cur);
        if (radio == nullptr || !radio->IsRadio()) {
            continue;
        }
        if (pDX->m_bSaveAndValidate) {
            if (radio->GetCheck() == BST_CHECKED) {
                value = index;
            }
        } else {
            radio->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    CComboBox& combo = comboOf(pDX, nIDC);
    if (pDX->m_bSaveAndValidate) {
        index = combo.GetCurSel();
    } else {
        combo.SetCurSel(index);
    }
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    exchangeComboString(pDX, nIDC, value, false);
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    exchangeComboString(pDX, nIDC, value, true);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* list = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
    if (list == nullptr) {
        AfxThrowInvalidArgException();
    }
    if (pDX->m_bSaveAndValidate) {
        index = list->GetCurSel();
    } else {
        list->SetCurSel(index);
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // DoDataExchange runs for every load and save, but an object can be bound only once; later
    // passes leave here.
    if (rControl.m_hWnd != nullptr) {
        return;
    }
    if (!kw::ui::SubclassDlgItem(rControl, static_cast<UINT>(nIDC), *pDX->m_pDlgWnd)) {
        AfxThrowInvalidArgException();
    }
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        // Characters as the user counts them, not bytes of the UTF-8 text.
        if (value.toQString().size() > nChars) {
            AfxMessageBoxFormat(IDS_TEXT_TOO_LONG, MB_ICONEXCLAMATION, static_cast<UINT>(-1), nChars);
            pDX->Fail();
        }
    } else if (auto* edit = dynamic_cast<CEdit*>(pDX->m_pLastCtrl)) {
        // When loading, the limit goes to the control prepared last, so typing stops at nChars;
        // controls other than edits are left alone.
        edit->LimitText(nChars);
    }
}

namespace {
// Both limits are allowed: with 1 to 10, 10 passes and 11 is refused. The exchange has already
// stored the value by then, so the variable keeps the refused number although the dialog stays
// open.
template <typename T> void checkRange(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) {
        return;
    }
    if constexpr (std::is_floating_point_v<T>) {
        AfxMessageBoxFormat(IDS_REAL_OUT_OF_RANGE, MB_ICONEXCLAMATION, static_cast<UINT>(-1), minVal, maxVal);
    } else {
        // Widened to one type, so a single message format serves int, UINT and long.
        AfxMessageBoxFormat(IDS_INTEGER_OUT_OF_RANGE, MB_ICONEXCLAMATION, static_cast<UINT>(-1),
                            static_cast<long long>(minVal), static_cast<long long>(maxVal));
    }
    pDX->Fail();
}
} // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    checkRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    checkRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    checkRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    checkRange(pDX, value, minVal, maxVal);
}
