/*
 * Filters typing by character class and carries a field's value between a record and the edit.
 * Each character maps to class bits, and the validator refuses input with a character whose bits
 * miss the mask in force. That mask comes from the flags, then the bound field, then a default.
 * SetFieldDef must bind a definition and a record before UpdateText or UpdateObject has any
 * effect.
 */
#include <QApplication>
#include <QLineEdit>
#include <QValidator>
#include <base/data/FieldDef.h>
#include <base/ui/MEdit.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>

IMPLEMENT_DYNAMIC(MEdit, CEdit)

namespace {

// A character can carry two bits: 'E' gives 0x00020001, so kNumberMask admits it through the
// exponent bit while refusing 'F', which gives only 0x00000001. A result of 0 means no mask
// accepts the character.
UINT classOf(char32_t ch)
{
    if (ch >= 'A' && ch <= 'Z')
        return ch == 'E' ? 0x00000001 | 0x00020000 : 0x00000001;
    if (ch >= 'a' && ch <= 'z')
        return ch == 'e' ? 0x00000002 | 0x00020000 : 0x00000002;
    if (ch >= '0' && ch <= '9')
        return 0x00000004;
    switch (ch) {
    case '.':
        return 0x00000008;
    case '-':
        return 0x00000010;
    case '+':
        return 0x00000020;
    case ',':
        return 0x00000040;
    case ' ':
        return 0x00000080;
    case '/':
    case '\\':
        return 0x00000100;
    case '_':
        return 0x00000200;
    case ':':
    case ';':
        return 0x00000800;
    case '(':
    case ')':
    case '[':
    case ']':
        return 0x00001000;
    case '#':
    case '%':
    case '&':
    case '@':
    case '*':
    case '!':
    case '?':
        return 0x00002000;
    case '"':
    case '\'':
        return 0x00004000;
    case '=':
    case '<':
    case '>':
        return 0x00008000;
    case '$':
    case '^':
    case '~':
    case '`':
    case '|':
    case '{':
    case '}':
        return 0x00080000;
    default:
        break;
    }
    if (ch < 0x20 || ch == 0x7F)
        return 0;
    // Letters are told apart first; whatever else lies beyond ASCII shares the bit of the
    // remaining ASCII characters.
    if (ch > 0x7F)
        return QChar::isLetter(ch) ? 0x00000400 : 0x00010000;
    return 0x00010000;
}

class MaskValidator : public QValidator
{
public:
    MaskValidator(const MEdit& edit, QObject* parent) : QValidator(parent), m_edit(edit) {}
    State validate(QString& input, int&) const override
    {
        // Read on each check, so a later SetFlags or SetFieldDef takes effect without a new
        // validator. Empty input passes, as the loop finds nothing to refuse.
        const UINT mask = m_edit.EffectiveMask();
        for (const char32_t ch : input.toUcs4()) {
            if (!MEdit::IsValidChar(ch, mask)) {
                QApplication::beep();
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    // Held by reference: the MEdit must outlive the line edit that owns this validator.
    const MEdit& m_edit;
};

} // namespace

MEdit::MEdit(UINT flags) : m_flags(flags) {}

MEdit::~MEdit() = default;

BOOL MEdit::SubclassEdit(UINT nID, CWnd* pParent)
{
    if (pParent == nullptr || !kw::ui::SubclassDlgItem(*this, nID, *pParent))
        return FALSE;
    // A widget taken over from a dialog did not come through CreateWidget, so it gets its filter
    // here.
    InstallFilter();
    return TRUE;
}

QWidget* MEdit::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    QWidget* widget = CEdit::CreateWidget(pParent, cs);
    // The cast is null for a widget that is not a QLineEdit, which then goes unfiltered.
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->setValidator(new MaskValidator(*this, line));
    return widget;
}

void MEdit::InstallFilter()
{
    // SetFieldDef comes here again on each binding; the null check keeps the validator already
    // there.
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget()); line != nullptr && line->validator() == nullptr)
        line->setValidator(new MaskValidator(*this, line));
}

void MEdit::SetFieldDef(const FieldDef* def, void* record)
{
    m_pDef = def;
    m_pRecord = record;
    if (def != nullptr && (def->type == FieldTypeChars || def->type == FieldTypeCString) && def->width > 0)
        LimitText(def->width);
    InstallFilter();
    UpdateText();
}

void MEdit::UpdateText()
{
    if (m_pDef == nullptr || m_pRecord == nullptr)
        return;
    CString text;
    m_pDef->Get(m_pRecord, text);
    SetWindowText(text);
}

BOOL MEdit::UpdateObject()
{
    if (m_pDef == nullptr || m_pRecord == nullptr)
        return FALSE;
    CString text;
    GetWindowText(text);
    CString message;
    if (m_pDef->Set(m_pRecord, text, true, message) != 0) {
        // The refused text stays in the edit, fully selected, so the next typing replaces it.
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        SetFocus();
        SetSel(0, -1);
        return FALSE;
    }
    return TRUE;
}

UINT MEdit::EffectiveMask() const
{
    if (m_flags != 0)
        return m_flags;
    if (m_pDef != nullptr)
        return MaskForField(*m_pDef);
    // Takes in every class bit but neither name rule, as those lie above it at 0x10000000 and
    // 0x20000000.
    return 0x0FFFFFFF;
}

BOOL MEdit::IsValidChar(UINT ch, UINT mask)
{
    const UINT cls = classOf(static_cast<char32_t>(ch));
    // The name rule bits can stay in the mask, because classOf returns nothing above 0x00080000.
    return cls != 0 && (cls & mask) != 0 ? TRUE : FALSE;
}

// With kNameMask "Run 1" passes, "1 Run" fails on its first character and "Run-1" fails because
// '-' is not in the mask.
BOOL MEdit::IsNameValid(const CString& name, UINT mask)
{
    const QString text = name.toQString();
    if (text.isEmpty())
        return FALSE;
    const QList<uint> chars = text.toUcs4();
    for (const uint ch : chars) {
        if (!IsValidChar(ch, mask))
            return FALSE;
    }
    if ((mask & 0x10000000) && !QChar::isLetter(static_cast<char32_t>(chars.front())))
        return FALSE;
    if ((mask & 0x20000000) && (chars.front() == ' ' || chars.back() == ' '))
        return FALSE;
    return TRUE;
}

// Limits characters, not their order: "1-2" gets through the integer mask, and the field's Set
// decides on it in UpdateObject.
UINT MEdit::MaskForField(const FieldDef& def)
{
    switch (def.type) {
    case FieldTypeInt:
    case FieldTypeShort:
        return 0x00000004 | 0x00000010 | 0x00000020;
    case FieldTypeId:
        return 0x00000004;
    case FieldTypeDouble:
        return kNumberMask | 0x00000020 | 0x00000040;
    case FieldTypeDate:
        // Digits, '-', space and the colon class: "2024-01-31 12:30" can be typed, while '/' and
        // '.' are refused.
        return 0x00000004 | 0x00000010 | 0x00000080 | 0x00000800;
    default:
        return 0x0FFFFFFF;
    }
}
