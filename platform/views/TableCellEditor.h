// The editor that opens over a cell, chosen by the field: a line for text, a checked line for numbers
// (limits are the field's), a combo of the enumeration's texts, a combo the table's owner fills, or a
// check box for yes/no fields. The table reads and writes the editor as text in the field's own format.
#pragma once

#include <QPointer>
#include <QWidget>
#include <framework/core/CString.h>
#include <memory>
#include <vector>

class FieldDef;
class QLineEdit;

class TableCellEditor
{
public:
    enum Kind
    {
        Text,
        Number,
        EnumCombo,
        OwnerCombo,
        Check
    };

    // `ownerItems` are the texts of an owner combo (used when `ownerCombo` is set); a typeable one also
    // takes any text typed into it, up to the field's width.
    static std::unique_ptr<TableCellEditor> Create(const FieldDef& field, bool ownerCombo,
                                                   const std::vector<CString>& ownerItems, QWidget* parent,
                                                   bool typeable = false);
    ~TableCellEditor();
    TableCellEditor(const TableCellEditor&) = delete;
    TableCellEditor& operator=(const TableCellEditor&) = delete;

    Kind GetKind() const { return m_kind; }
    QWidget* Widget() const { return m_widget; }
    CString GetText() const;
    void SetText(const CString& text);
    void SelectAll();
    void PlaceCaretAtEnd();
    // What the user typed to open the editor: it replaces a line's text, picks the first choice of a
    // combo that starts with it, and a space toggles a check box.
    void Type(const QString& text);

private:
    TableCellEditor(Kind kind, QWidget* widget, const FieldDef& field);
    // The line text is typed into: the editor's own, a typeable combo's, or null.
    QLineEdit* typedLine() const;

    Kind m_kind;
    QPointer<QWidget> m_widget; // owned, unless the grid it sits in went first
    CString m_checkedText;
    CString m_uncheckedText;
};
