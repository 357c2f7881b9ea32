/*
 * Copies, searches and empties lists of result pointers according to the ownership flag.
 */
#include <algorithm>
#include <model/data/Result.h>
#include <model/data/Results.h>
#include <utility>

Results::Results(const Results& other) : m_owns(other.m_owns)
{
    m_items.reserve(other.m_items.size());
    // Null entries are kept as null, so positions match the source.
    for (Result* result : other.m_items)
        m_items.push_back(m_owns && result != nullptr ? result->Clone().release() : result);
}

Results& Results::operator=(const Results& other)
{
    if (this != &other) {
        Results copy(other);
        // Cloning comes first, so a throwing clone leaves this list untouched; Release then keeps
        // the temporary from deleting the handed-over results.
        RemoveAll();
        m_owns = copy.m_owns;
        m_items = copy.Release();
    }
    return *this;
}

bool Results::Contains(const Result* result) const
{
    return std::find(m_items.begin(), m_items.end(), result) != m_items.end();
}

void Results::RemoveAll()
{
    if (m_owns)
        for (Result* result : m_items)
            delete result;
    m_items.clear();
}

std::vector<Result*> Results::Release()
{
    return std::exchange(m_items, {});
}
