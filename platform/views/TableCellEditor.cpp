/*
 * Builds the widget that suits a field and gives line edits, combos and check boxes one text
 * interface. Create chooses the kind and its widget together, and the static casts in GetText,
 * SetText and Type rest on that pairing, so a new kind needs its case in each of them. Actions on
 * a caret or selection go through typedLine, which answers null where there is no line to type in.
 */
#include "TableCellEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>
#include <base/data/FieldDef.h>

namespace {

bool isNumber(int type)
{
    return type == FieldTypeInt || type == FieldTypeShort || type == FieldTypeId || type == FieldTypeDouble;
}

QLineEdit* makeLine(const FieldDef& field, QWidget* parent)
{
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    // A width of zero or less leaves the line's default limit in place.
    if ((field.type == FieldTypeChars || field.type == FieldTypeCString) && field.width > 0)
        line->setMaxLength(field.width);
    // The validator only keeps out characters no number has; limits are checked on commit, where the
    // user is told why a value is refused instead of finding keys that do nothing.
    if (field.type == FieldTypeDouble) {
        auto* v = new QDoubleValidator(line);
        // The C locale makes the point the decimal sign whatever the user's language, and standard
        // notation keeps exponents out.
        v->setLocale(QLocale::c());
        v->setNotation(QDoubleValidator::StandardNotation);
        line->setValidator(v);
    } else if (isNumber(field.type)) {
        // Doubles also count as numbers but were taken by the branch above; only whole-number
        // types get here.
        line->setValidator(new QIntValidator(line));
    }
    return line;
}

} // namespace

TableCellEditor::TableCellEditor(Kind kind, QWidget* widget, const FieldDef& field)
    : m_kind(kind), m_widget(widget)
{
    // The two texts are copied because the field is not kept; a field that names none reads and
    // writes "1" and "0".
    if (kind == Check) {
        const CString* yes = field.GetEnumDefs().GetText(1);
        const CString* no = field.GetEnumDefs().GetText(0);
        m_checkedText = yes != nullptr ? *yes : CString("1");
        m_uncheckedText = no != nullptr ? *no : CString("0");
    }
}

TableCellEditor::~TableCellEditor()
{
    // The pointer clears itself when a parent has already deleted the widget, so this never
    // deletes it twice.
    delete m_widget;
}

std::unique_ptr<TableCellEditor> TableCellEditor::Create(const FieldDef& field, bool ownerCombo,
                                                         const std::vector<CString>& ownerItems,
                                                         QWidget* parent, bool typeable)
{
    // The owner's combo is tested first, so it also wins for enumeration and yes/no fields.
    if (ownerCombo || field.type == FieldTypeEnum) {
        auto* combo = new QComboBox(parent);
        if (ownerCombo) {
            for (const CString& item : ownerItems)
                combo->addItem(item.toQString());
            if (typeable) {
                combo->setEditable(true);
                // A typed text is the cell's value, not a new choice.
                combo->setInsertPolicy(QComboBox::NoInsert);
                if (field.width > 0)
                    combo->lineEdit()->setMaxLength(field.width);
            }
        } else {
            for (const auto& [value, text] : field.GetEnumDefs())
                combo->addItem(text.toQString(), value);
        }
        // The constructor is private, which rules out std::make_unique.
        return std::unique_ptr<TableCellEditor>(
            new TableCellEditor(ownerCombo ? OwnerCombo : EnumCombo, combo, field));
    }
    if (field.type == FieldTypeBool)
        return std::unique_ptr<TableCellEditor>(new TableCellEditor(Check, new QCheckBox(parent), field));
    const Kind kind = isNumber(field.type) ? Number : Text;
    return std::unique_ptr<TableCellEditor>(new TableCellEditor(kind, makeLine(field, parent), field));
}

CString TableCellEditor::GetText() const
{
    // The widget must still exist: once its parent has deleted it, the pointer is null and the
    // casts below yield null.
    switch (m_kind) {
    case EnumCombo:
    case OwnerCombo:
        return CString(static_cast<QComboBox*>(m_widget.data())->currentText());
    case Check:
        return static_cast<QCheckBox*>(m_widget.data())->isChecked() ? m_checkedText : m_uncheckedText;
    default:
        return CString(static_cast<QLineEdit*>(m_widget.data())->text());
    }
}

void TableCellEditor::SetText(const CString& text)
{
    switch (m_kind) {
    case EnumCombo:
    case OwnerCombo: {
        auto* combo = static_cast<QComboBox*>(m_widget.data());
        // An unknown text gives index -1, which deselects. The edit text must be set after this,
        // since changing the index also changes the text shown.
        combo->setCurrentIndex(combo->findText(text.toQString()));
        if (combo->isEditable())
            combo->setEditText(text.toQString());
        break;
    }
    case Check:
        // Takes the field's own text for yes or a plain "1"; any other text unchecks the box.
        static_cast<QCheckBox*>(m_widget.data())->setChecked(text == m_checkedText || text == "1");
        break;
    default:
        static_cast<QLineEdit*>(m_widget.data())->setText(text.toQString());
    }
}

QLineEdit* TableCellEditor::typedLine() const
{
    if (m_kind == Text || m_kind == Number)
        return static_cast<QLineEdit*>(m_widget.data());
    // Only an owner's combo can be editable, so an enumeration's combo answers null like a check
    // box.
    auto* combo = m_kind == OwnerCombo ? static_cast<QComboBox*>(m_widget.data()) : nullptr;
    return combo != nullptr && combo->isEditable() ? combo->lineEdit() : nullptr;
}

void TableCellEditor::SelectAll()
{
    if (QLineEdit* line = typedLine())
        line->selectAll();
}

void TableCellEditor::PlaceCaretAtEnd()
{
    // False moves the caret without marking text, so a selection is dropped and the next key
    // appends.
    if (QLineEdit* line = typedLine())
        line->end(false);
}

void TableCellEditor::Type(const QString& text)
{
    // A typeable combo takes the text itself and must return before the switch, whose combo case
    // only picks an existing item.
    if (m_kind == OwnerCombo && typedLine() != nullptr) {
        typedLine()->clear();
        typedLine()->insert(text);
        return;
    }
    switch (m_kind) {
    case EnumCombo:
    case OwnerCombo: {
        auto* combo = static_cast<QComboBox*>(m_widget.data());
        // Matching ignores case, so "b" finds "Blank"; without a match the current choice stays.
        if (const int found = combo->findText(text, Qt::MatchStartsWith); found >= 0)
            combo->setCurrentIndex(found);
        break;
    }
    case Check:
        if (text == " ")
            static_cast<QCheckBox*>(m_widget.data())->toggle();
        break;
    default: {
        // Inserted rather than set, so the validator and the length limit judge it as a key would.
        auto* line = static_cast<QLineEdit*>(m_widget.data());
        // The old text goes first, so a refused character leaves the line empty: "x" typed over 12
        // in a number cell leaves nothing.
        line->clear();
        line->insert(text);
    }
    }
}
