// The framework's dynamic array template on std::vector, with MFC's members. An index outside the
// array raises CInvalidArgException rather than reading past it.
#pragma once

#include "CObject.h"
#include "Exceptions.h"
#include "SerializeElements.h"

#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject
{
public:
    CArray() = default;
    CArray(const CArray& other) : CObject(), m_data(other.m_data) {}
    CArray& operator=(const CArray& other)
    {
        m_data = other.m_data;
        return *this;
    }

    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_data.empty(); }
    int GetUpperBound() const { return GetSize() - 1; }
    // The growth step only mattered to MFC's allocator; it is accepted and ignored.
    void SetSize(int newSize, int growBy = -1)
    {
        if (newSize < 0) {
            AfxThrowInvalidArgException();
        }
        m_data.resize(static_cast<size_t>(newSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(int index) const { return m_data[Checked(index)]; }
    TYPE& GetAt(int index) { return m_data[Checked(index)]; }
    void SetAt(int index, ARG_TYPE element) { m_data[Checked(index)] = element; }
    const TYPE& ElementAt(int index) const { return m_data[Checked(index)]; }
    TYPE& ElementAt(int index) { return m_data[Checked(index)]; }
    const TYPE& operator[](int index) const { return m_data[Checked(index)]; }
    TYPE& operator[](int index) { return m_data[Checked(index)]; }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    void SetAtGrow(int index, ARG_TYPE element)
    {
        TYPE copy(element);
        if (index >= GetSize()) {
            SetSize(index + 1);
        }
        m_data[Checked(index)] = std::move(copy);
    }
    int Add(ARG_TYPE element)
    {
        m_data.push_back(TYPE(element));
        return GetUpperBound();
    }
    // Answers the index of the first appended element.
    int Append(const CArray& other)
    {
        const int first = GetSize();
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
        return first;
    }
    void Copy(const CArray& other)
    {
        if (&other != this) {
            m_data = other.m_data;
        }
    }
    // Inserting past the end grows the array up to the index first, as MFC does.
    void InsertAt(int index, ARG_TYPE element, int count = 1)
    {
        if (index < 0 || count < 0) {
            AfxThrowInvalidArgException();
        }
        TYPE copy(element);
        if (index >= GetSize()) {
            SetSize(index + count);
            std::fill(m_data.begin() + index, m_data.end(), copy);
        } else {
            m_data.insert(m_data.begin() + index, static_cast<size_t>(count), copy);
        }
    }
    void InsertAt(int startIndex, const CArray* other)
    {
        if (other == nullptr || startIndex < 0) {
            AfxThrowInvalidArgException();
        }
        if (startIndex > GetSize()) {
            SetSize(startIndex);
        }
        const std::vector<TYPE> items = other->m_data;
        m_data.insert(m_data.begin() + startIndex, items.begin(), items.end());
    }
    void RemoveAt(int index, int count = 1)
    {
        if (index < 0 || count < 0 || index > GetSize() - count) {
            AfxThrowInvalidArgException();
        }
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }

    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

    // A count, then the elements. The count is checked against the bytes left before the array grows, and
    // elements larger in memory than in the archive are added as they are read, so that a damaged count
    // costs memory in proportion to the data, not to the count.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(m_data.size());
            SerializeElements<TYPE>(ar, m_data.data(), GetSize());
            return;
        }
        const size_t count = ar.ReadCount(SmallestElementBytes<TYPE>());
        m_data.clear();
        if (sizeof(TYPE) <= SmallestElementBytes<TYPE>())
            m_data.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            TYPE element{};
            SerializeElements<TYPE>(ar, &element, 1);
            m_data.push_back(std::move(element));
        }
    }

protected:
    size_t Checked(int index) const
    {
        if (index < 0 || index >= GetSize()) {
            AfxThrowInvalidArgException();
        }
        return static_cast<size_t>(index);
    }

    std::vector<TYPE> m_data;
};
