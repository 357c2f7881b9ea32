/*
 * Lays out one raw byte record per row, fills records from a cursor and frees them. The
 * constructor fixes the offsets once, and filling and destroying both go by them. CString values
 * are built in place inside the bytes, so a record goes through construct before it is filled and
 * through destroy before its bytes are released.
 */
#include "RowArray.h"

#include <QTimeZone>
#include <base/data/SqlCursor.h>
#include <cstring>
#include <framework/core/CString.h>
#include <new>

namespace {

int slotSize(const FieldDef& field)
{
    switch (field.type) {
    case FieldTypeShort:
        return sizeof(qint16);
    case FieldTypeDouble:
    case FieldTypeDate:
        return sizeof(double);
    case FieldTypeChars:
        return field.width + 1;
    case FieldTypeCString:
        return sizeof(CString);
    default:
        return sizeof(qint32);
    }
}

// Every slot aligned for the widest member a record can hold.
int aligned(int size)
{
    // Rounds up to a multiple: at an alignment of 16, 4 bytes take 16 and 21 bytes take 32.
    constexpr int a = int(alignof(std::max_align_t));
    return (size + a - 1) / a * a;
}

// The automation date: days since 30 December 1899.
double toDays(const QDateTime& when)
{
    // Noon UTC on 1 January 1900 gives 2.5; an invalid date gives 0, since msecsTo answers 0 for
    // it.
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc());
    return double(epoch.msecsTo(when)) / 86400000.0;
}

} // namespace

RowArray::RowArray(const FieldDefs& columns) : m_fields(columns)
{
    for (FieldDef& field : m_fields) {
        field.offset = m_recordSize;
        m_recordSize += aligned(slotSize(field));
    }
}

RowArray::~RowArray()
{
    Clear();
}

void RowArray::Clear()
{
    for (auto& record : m_records)
        destroy(record.get());
    m_records.clear();
}

void RowArray::Take(RowArray& other)
{
    // The records keep their addresses, so pointers already given out stay good. The emptied
    // entries are then dropped without destroy, which works on a live record. The layouts must
    // match because this array's offsets will later destroy the records.
    for (auto& record : other.m_records)
        m_records.push_back(std::move(record));
    other.m_records.clear();
}

std::vector<void*> RowArray::Pointers() const
{
    std::vector<void*> out;
    out.reserve(m_records.size());
    for (const auto& record : m_records)
        out.push_back(record.get());
    return out;
}

void RowArray::construct(char* record) const
{
    // Zeroing comes first; once the CStrings are built it would wipe them.
    std::memset(record, 0, size_t(m_recordSize));
    for (const FieldDef& field : m_fields) {
        if (field.type == FieldTypeCString)
            new (field.GetDataPtr(record)) CString();
        field.SetNull(record);
    }
}

void RowArray::destroy(char* record) const
{
    for (const FieldDef& field : m_fields)
        if (field.type == FieldTypeCString)
            static_cast<CString*>(field.GetDataPtr(record))->~CString();
}

void RowArray::AppendFrom(const SqlCursor& cursor)
{
    std::unique_ptr<char[], Free> record(new char[size_t(qMax(m_recordSize, 1))]);
    construct(record.get());
    // Stops at the shorter of the two: surplus cursor columns are ignored and surplus fields stay
    // null.
    for (int i = 0; i < int(m_fields.size()) && i < cursor.ColumnCount(); ++i) {
        const FieldDef& field = m_fields[size_t(i)];
        if (cursor.IsNull(i))
            continue;
        void* slot = field.GetDataPtr(record.get());
        switch (field.type) {
        case FieldTypeShort:
            *static_cast<qint16*>(slot) = qint16(cursor.Int(i));
            break;
        case FieldTypeId:
            *static_cast<quint32*>(slot) = quint32(cursor.Int(i));
            break;
        case FieldTypeDouble:
            *static_cast<double*>(slot) = cursor.Double(i);
            break;
        case FieldTypeDate:
            *static_cast<double*>(slot) = toDays(cursor.DateTime(i));
            break;
        case FieldTypeChars: {
            // The width counts UTF-8 bytes: a width of 5 keeps abcde of abcdefg, and the zero goes
            // into the sixth byte.
            const QByteArray text = cursor.Text(i).toUtf8().left(field.width);
            std::memcpy(slot, text.constData(), size_t(text.size()));
            static_cast<char*>(slot)[text.size()] = '\0';
            break;
        }
        case FieldTypeCString:
            *static_cast<CString*>(slot) = CString(cursor.Text(i));
            break;
        default:
            *static_cast<qint32*>(slot) = qint32(cursor.Int(i));
            break;
        }
    }
    m_records.push_back(std::move(record));
}
