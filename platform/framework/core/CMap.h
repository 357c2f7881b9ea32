// The framework's map template on std::map: iteration runs in key order. A POSITION is the address of
// an entry; removing the entry just answered by GetNextAssoc leaves the iteration valid, as in MFC.
#pragma once

#include "CObject.h"
#include "Exceptions.h"
#include "Position.h"
#include "SerializeElements.h"

#include <map>

// Entries live in a std::map, so KEY needs an ordering and there is one value per key. ARG_KEY and
// ARG_VALUE are only the types in which callers pass arguments; each key is converted to KEY
// before use.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject
{
    using Map = std::map<KEY, VALUE>;

public:
    using KeyType = KEY;
    using ValueType = VALUE;

    CMap() = default;
    explicit CMap(int /*blockSize*/) {}
    CMap(const CMap& other) : CObject(), m_map(other.m_map) {}
    CMap& operator=(const CMap& other)
    {
        m_map = other.m_map;
        return *this;
    }

    int GetCount() const { return static_cast<int>(m_map.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_map.empty(); }
    // Hash-table sizing mattered to MFC's maps only.
    void InitHashTable(unsigned int /*size*/, bool /*allocNow*/ = true) {}

    bool Lookup(ARG_KEY key, VALUE& value) const
    {
        // Searches without inserting, and leaves value untouched when the key is absent.
        const auto it = m_map.find(KEY(key));
        if (it == m_map.end()) {
            return false;
        }
        value = it->second;
        return true;
    }
    // Adds a default value when the key is missing, so use Lookup merely to test for a key.
    VALUE& operator[](ARG_KEY key) { return m_map[KEY(key)]; }
    void SetAt(ARG_KEY key, ARG_VALUE value) { m_map[KEY(key)] = value; }
    bool RemoveKey(ARG_KEY key) { return m_map.erase(KEY(key)) > 0; }
    void RemoveAll() { m_map.clear(); }

    POSITION GetStartPosition() const { return m_map.empty() ? nullptr : Position(*m_map.begin()); }
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const
    {
        if (pos == nullptr || pos == BEFORE_START_POSITION) {
            AfxThrowInvalidArgException();
        }
        const auto& entry = *reinterpret_cast<const typename Map::value_type*>(pos);
        key = entry.first;
        value = entry.second;
        // pos moves on before the caller acts, so the entry just answered may be removed. Removing
        // the entry pos now points to would leave it dangling.
        auto next = std::next(m_map.find(entry.first));
        pos = next == m_map.end() ? nullptr : Position(*next);
    }

    // A count, then each key with its value.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(m_map.size());
            for (auto& [key, value] : m_map) {
                KEY k = key;
                SerializeElements<KEY>(ar, &k, 1);
                SerializeElements<VALUE>(ar, &value, 1);
            }
            return;
        }
        // An entry takes at least the smallest key plus the smallest value, and that sum is the
        // size ReadCount gets.
        for (size_t count = ar.ReadCount(SmallestElementBytes<KEY>() + SmallestElementBytes<VALUE>());
             count > 0; --count) {
            KEY key{};
            VALUE value{};
            SerializeElements<KEY>(ar, &key, 1);
            SerializeElements<VALUE>(ar, &value, 1);
            // Loading adds to the entries already present, and a repeated key keeps the value read
            // last.
            m_map[key] = value;
        }
    }

private:
    // std::map never moves its entries, so this address holds until the entry is erased.
    static POSITION Position(const typename Map::value_type& entry)
    {
        return reinterpret_cast<POSITION>(const_cast<typename Map::value_type*>(&entry));
    }

    Map m_map;
};
