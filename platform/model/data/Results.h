// A list of results: a family's sub-results or grouped results, or a caller's collection. A list that
// owns its results deletes them with itself, and its copy owns copies of them (Result::Clone); a list
// that does not own them only points at them, and so does its copy.
#pragma once

#include <cstddef>
#include <vector>

class Result;

class Results
{
public:
    explicit Results(bool owns = false) : m_owns(owns) {}
    ~Results() { RemoveAll(); }
    Results(const Results& other);
    Results& operator=(const Results& other);

    bool OwnsResults() const { return m_owns; }
    // While a list does not own its results, one taken out of it is left alive for its holder to delete.
    void SetOwnsResults(bool owns) { m_owns = owns; }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    Result* operator[](std::size_t i) const { return m_items[i]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    bool Contains(const Result* result) const;

    // An owning list takes the result over.
    void Add(Result* result) { m_items.push_back(result); }
    // Empties the list, deleting the results when it owns them.
    void RemoveAll();
    // Hands the results over without deleting them.
    std::vector<Result*> Release();

private:
    std::vector<Result*> m_items;
    bool m_owns;
};
