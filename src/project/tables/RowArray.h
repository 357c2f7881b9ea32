// The rows a project table lists: one record per row, laid out for the table's columns by FigureOffsets,
// filled from a statement's result. The records live as long as the array; the table only points at them.
#pragma once

#include <base/data/FieldDefs.h>
#include <memory>
#include <vector>

class SqlCursor;

class RowArray
{
public:
    // Takes the columns, giving each field the offset of its value in a record.
    explicit RowArray(const FieldDefs& columns);
    ~RowArray();
    RowArray(const RowArray&) = delete;
    RowArray& operator=(const RowArray&) = delete;

    // The columns with this array's offsets.
    const FieldDefs& Fields() const { return m_fields; }
    int Size() const { return int(m_records.size()); }
    void* Row(int index) const { return m_records[size_t(index)].get(); }
    std::vector<void*> Pointers() const;

    // Appends the cursor's current row, column n into field n; a null value leaves the field unset.
    void AppendFrom(const SqlCursor& cursor);
    void Clear();
    // Moves the rows of an array laid out for the same columns to the end of this one.
    void Take(RowArray& other);

private:
    void construct(char* record) const;
    void destroy(char* record) const;

    FieldDefs m_fields;
    int m_recordSize = 0;
    struct Free
    {
        void operator()(char* p) const { delete[] p; }
    };
    std::vector<std::unique_ptr<char[], Free>> m_records;
};
