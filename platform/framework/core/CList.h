// The framework's doubly linked list template with POSITION iteration. A POSITION is the address of a
// node, valid until that node is removed; std::list keeps nodes in place, and each node remembers its
// own iterator so that every POSITION operation takes constant time.
#pragma once

#include "CObject.h"
#include "Exceptions.h"
#include "Position.h"
#include "SerializeElements.h"

#include <list>

template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject
{
    struct Node
    {
        TYPE value;
        typename std::list<Node>::iterator self;
    };

public:
    CList() = default;
    explicit CList(int /*blockSize*/) {}
    CList(const CList& other) : CObject() { AddTail(&other); }
    CList& operator=(const CList& other)
    {
        if (&other != this) {
            RemoveAll();
            AddTail(&other);
        }
        return *this;
    }

    int GetCount() const { return static_cast<int>(m_nodes.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_nodes.empty(); }

    TYPE& GetHead() { return NonEmpty().front().value; }
    const TYPE& GetHead() const { return NonEmpty().front().value; }
    TYPE& GetTail() { return NonEmpty().back().value; }
    const TYPE& GetTail() const { return NonEmpty().back().value; }
    TYPE RemoveHead()
    {
        TYPE value = std::move(NonEmpty().front().value);
        m_nodes.pop_front();
        return value;
    }
    TYPE RemoveTail()
    {
        TYPE value = std::move(NonEmpty().back().value);
        m_nodes.pop_back();
        return value;
    }

    POSITION AddHead(ARG_TYPE element) { return Insert(m_nodes.begin(), element); }
    POSITION AddTail(ARG_TYPE element) { return Insert(m_nodes.end(), element); }
    void AddHead(const CList* other)
    {
        const std::list<Node> copy = Copied(other);
        for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
            AddHead(it->value);
        }
    }
    void AddTail(const CList* other)
    {
        for (const Node& n : Copied(other)) {
            AddTail(n.value);
        }
    }
    void RemoveAll() { m_nodes.clear(); }

    POSITION GetHeadPosition() const { return m_nodes.empty() ? nullptr : Position(m_nodes.front()); }
    POSITION GetTailPosition() const { return m_nodes.empty() ? nullptr : Position(m_nodes.back()); }
    // Answers the element at pos and moves pos to the next one (null after the tail).
    TYPE& GetNext(POSITION& pos) { return Step(pos, true); }
    const TYPE& GetNext(POSITION& pos) const { return const_cast<CList*>(this)->Step(pos, true); }
    TYPE& GetPrev(POSITION& pos) { return Step(pos, false); }
    const TYPE& GetPrev(POSITION& pos) const { return const_cast<CList*>(this)->Step(pos, false); }
    TYPE& GetAt(POSITION pos) { return NodeAt(pos).value; }
    const TYPE& GetAt(POSITION pos) const { return NodeAt(pos).value; }
    void SetAt(POSITION pos, ARG_TYPE element) { NodeAt(pos).value = element; }
    void RemoveAt(POSITION pos) { m_nodes.erase(NodeAt(pos).self); }
    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, ARG_TYPE element)
    {
        return pos ? Insert(NodeAt(pos).self, element) : AddHead(element);
    }
    POSITION InsertAfter(POSITION pos, ARG_TYPE element)
    {
        return pos ? Insert(std::next(NodeAt(pos).self), element) : AddTail(element);
    }

    // The first element equal to value after startAfter (from the head when null), or null.
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const
    {
        auto it = startAfter ? std::next(NodeAt(startAfter).self) : m_nodes.begin();
        for (; it != m_nodes.end(); ++it) {
            if (it->value == value) {
                return Position(*it);
            }
        }
        return nullptr;
    }
    // The position of the index-th element, or null when there is none.
    POSITION FindIndex(int index) const
    {
        if (index < 0 || index >= GetCount()) {
            return nullptr;
        }
        auto it = m_nodes.begin();
        std::advance(it, index);
        return Position(*it);
    }

    // A count, then the elements from head to tail.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(m_nodes.size());
            for (Node& n : m_nodes) {
                SerializeElements<TYPE>(ar, &n.value, 1);
            }
            return;
        }
        for (size_t count = ar.ReadCount(SmallestElementBytes<TYPE>()); count > 0; --count) {
            TYPE value{};
            SerializeElements<TYPE>(ar, &value, 1);
            AddTail(value);
        }
    }

private:
    static POSITION Position(const Node& n) { return reinterpret_cast<POSITION>(const_cast<Node*>(&n)); }
    static Node& NodeAt(POSITION pos)
    {
        if (pos == nullptr) {
            AfxThrowInvalidArgException();
        }
        return *reinterpret_cast<Node*>(pos);
    }
    std::list<Node>& NonEmpty()
    {
        if (m_nodes.empty()) {
            AfxThrowInvalidArgException();
        }
        return m_nodes;
    }
    const std::list<Node>& NonEmpty() const { return const_cast<CList*>(this)->NonEmpty(); }
    POSITION Insert(typename std::list<Node>::iterator where, ARG_TYPE element)
    {
        auto it = m_nodes.insert(where, Node{TYPE(element), {}});
        it->self = it;
        return Position(*it);
    }
    TYPE& Step(POSITION& pos, bool forward)
    {
        Node& n = NodeAt(pos);
        if (forward) {
            auto next = std::next(n.self);
            pos = next == m_nodes.end() ? nullptr : Position(*next);
        } else {
            pos = n.self == m_nodes.begin() ? nullptr : Position(*std::prev(n.self));
        }
        return n.value;
    }
    // A copy, so that adding a list to itself adds each element once.
    static std::list<Node> Copied(const CList* other)
    {
        if (other == nullptr) {
            AfxThrowInvalidArgException();
        }
        return other->m_nodes;
    }

    std::list<Node> m_nodes;
};
