// An edit field bound to a field definition: it accepts only the characters of its character classes,
// limits the length to the field's width, and UpdateObject parses its text into the bound record.
//
// Character classes (bits of a mask):
//   0x00000001 A-Z            0x00000002 a-z            0x00000004 0-9
//   0x00000008 '.'            0x00000010 '-'            0x00000020 '+'
//   0x00000040 ','            0x00000080 space          0x00000100 '/' and '\'
//   0x00000200 '_'            0x00000400 letters beyond ASCII
//   0x00000800 ':' ';'        0x00001000 '(' ')' '[' ']' 0x00002000 '#' '%' '&' '@' '*' '!' '?'
//   0x00004000 quotes         0x00008000 '=' '<' '>'    0x00010000 other printable characters
//   0x00020000 'e' 'E' (exponents)                      0x00080000 '$' '^' '~' '`' '|' '{' '}'
// and two rules of names: 0x10000000 the first character is a letter, 0x20000000 no leading or trailing
// space. 0x0FFFFEFF takes every class but the slashes.
#pragma once

#include <framework/ui/windows/CEdit.h>

class FieldDef;

class MEdit : public CEdit
{
    DECLARE_DYNAMIC(MEdit)
public:
    static constexpr UINT kNameMask = 0x10003687;
    static constexpr UINT kNumberMask = 0x000A001C;

    // flags: the character mask (0: by the bound field's type).
    explicit MEdit(UINT flags = 0);
    ~MEdit() override;

    // Takes over the dialog's edit with nID.
    BOOL SubclassEdit(UINT nID, CWnd* pParent);
    void SetFlags(UINT flags) { m_flags = flags; }
    UINT GetFlags() const { return m_flags; }

    // Binds the edit to a field of a record (borrowed; both outlive the edit's use) and shows its value.
    void SetFieldDef(const FieldDef* def, void* record);
    const FieldDef* GetFieldDef() const { return m_pDef; }
    // Shows the record's value.
    void UpdateText();
    // Parses the text into the record; FALSE (record unchanged, the user told why, focus here) when
    // the field refuses it.
    BOOL UpdateObject();

    static BOOL IsValidChar(UINT ch, UINT mask);
    // Whether every character of the name is in the mask's classes and the name rules hold.
    static BOOL IsNameValid(const CString& name, UINT mask);
    // The mask a field's type implies.
    static UINT MaskForField(const FieldDef& def);

    // The mask in force: the flags, else the bound field's, else every class.
    UINT EffectiveMask() const;

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;

private:
    // Typing is filtered by a validator on the line edit, so refused characters never reach the text.
    void InstallFilter();

    UINT m_flags = 0;
    const FieldDef* m_pDef = nullptr;
    void* m_pRecord = nullptr;
};
