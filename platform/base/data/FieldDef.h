// The description of one field of a record: its id (the resource string of its label), type, width,
// decimals, limits, enumeration, and the table and column it is stored in. Dialog data exchange, table
// columns and validation all go through it. A field reads and writes its value at a fixed offset in a
// record whose layout the owning class declares (or SqlHelper computes for fetched rows).
#pragma once

#include <QtGlobal>
#include <framework/core/CString.h>
#include <utility>
#include <vector>

// Value types of fields and the C++ type each keeps in a record.
enum FieldType : int
{
    FieldTypeInt = 1,     // int32_t
    FieldTypeShort = 2,   // int16_t
    FieldTypeId = 3,      // uint32_t object id
    FieldTypeDouble = 4,  // double, shown with `decimals`
    FieldTypeChars = 5,   // char[width + 1]
    FieldTypeDate = 6,    // double: days since 30 December 1899 (the automation date)
    FieldTypeEnum = 7,    // int32_t, one of the enumeration's values
    FieldTypeBool = 8,    // int32_t, 0 or 1
    FieldTypeCString = 9, // CString, at most `width` characters
};

// The entries of an enumerated field: value and text.
class EnumDefs : public std::vector<std::pair<int, CString>>
{
public:
    const CString* GetText(int value) const;
    bool GetValue(const CString& text, int& value) const;

    // Enumerations by id, filled by the library that owns their texts.
    static void Register(int enumId, const EnumDefs& entries);
    static EnumDefs Lookup(int enumId);
};

class FieldDef
{
public:
    // Values that mean "not set".
    static constexpr double kUnsetDouble = -50000.0;
    static constexpr qint32 kUnsetInt = qint32(0x80000000u);

    FieldDef() = default;
    FieldDef(int id, int type, int offset, int width, int decimals, double minimum, double maximum,
             bool nullable, int enumId, int flags, const CString& table, const CString& column,
             bool readOnly = false, bool hidden = false);

    int id = 0;
    int type = FieldTypeInt;
    int offset = 0;
    int width = 0;
    int decimals = 0;
    double minimum = 0.0; // limits apply when minimum < maximum
    double maximum = 0.0;
    bool nullable = true;
    int enumId = 0;
    int flags = 0;
    CString table;
    CString column;
    CString title; // used when the label string cannot be loaded
    bool readOnly = false;
    bool hidden = false;
    EnumDefs enumDefs;
    // In a row that joins several records (a chromatogram row: sample set, vial, injection, chromatogram),
    // the offset in the row of the pointer to the record that holds this field's value; kRowItself when the
    // row is that record.
    static constexpr int kRowItself = -1;
    int rowMember = kRowItself;
    // A text field whose stored values include reserved words a person should not read: the text shown
    // for a stored value; null shows it as stored. Conditions and sorting keep to the stored text.
    CString (*shownText)(const CString& stored) = nullptr;

    double GetMin() const { return minimum; }
    double GetMax() const { return maximum; }
    void SetMin(double value) { minimum = value; }
    void SetMax(double value) { maximum = value; }
    const EnumDefs& GetEnumDefs() const { return enumDefs; }

    // The label: the resource string of the field's id, else its title, else "table.column".
    CString GetName(int = 1) const;

    void* GetDataPtr(void* record) const { return static_cast<char*>(record) + offset; }
    const void* GetDataPtr(const void* record) const { return static_cast<const char*>(record) + offset; }
    // The record of `row` this field reads its value from; null when the row lacks that record.
    const void* RecordOf(const void* row) const;

    // The value of a record as text ("" when unset).
    int Get(const void* record, CString& text) const;
    bool IsNull(const void* record) const;
    void SetNull(void* record) const;
    // Parses `text` into the record. With validate set the text is checked first; on refusal the record
    // is unchanged, `message` says why, and the answer is a FIELD_… code.
    int Set(void* record, const CString& text, bool validate, CString& message) const;
    // The reason `text` cannot be this field's value, or "" when it can.
    CString Validate(const CString& text) const;

    CString DoubleToString(double value) const;
    bool StringToDouble(const CString& text, double& value, CString& message) const;

    // Orders two records by this field (unset values first).
    int Compare(const void* a, const void* b) const;

    bool operator==(const FieldDef& other) const;
};

// An enumerated field whose texts come from the enumeration `enumId`.
class FieldEnum : public FieldDef
{
public:
    FieldEnum(int fieldTextId, int enumId, int offset = 0);
};

// A yes/no field; its texts come from the enumeration `enumId` when registered.
class FieldBool : public FieldDef
{
public:
    FieldBool(int fieldTextId, int enumId, int offset = 0);
};

// A text field of at most `width` characters.
class FieldCString : public FieldDef
{
public:
    FieldCString(int fieldTextId, int width, int offset = 0);
};
