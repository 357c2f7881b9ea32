// An owning pointer whose copy owns a copy of the object: Clone() for a polymorphic class, else the copy
// constructor. It lets a class that owns parts keep its default copy.
#pragma once

#include <memory>

template <class T> class ClonePtr
{
public:
    ClonePtr() = default;
    explicit ClonePtr(std::unique_ptr<T> p) : m_p(std::move(p)) {}
    ClonePtr(const ClonePtr& other) : m_p(copyOf(other.m_p.get())) {}
    ClonePtr(ClonePtr&&) noexcept = default;
    ClonePtr& operator=(const ClonePtr& other)
    {
        if (this != &other)
            m_p = copyOf(other.m_p.get());
        return *this;
    }
    ClonePtr& operator=(ClonePtr&&) noexcept = default;
    ClonePtr& operator=(std::unique_ptr<T> p)
    {
        m_p = std::move(p);
        return *this;
    }

    T* get() const { return m_p.get(); }
    T* operator->() const { return m_p.get(); }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void reset() { m_p.reset(); }
    std::unique_ptr<T> release() { return std::move(m_p); }

private:
    static std::unique_ptr<T> copyOf(const T* p)
    {
        if (p == nullptr)
            return nullptr;
        if constexpr (requires { p->Clone(); })
            return p->Clone();
        else
            return std::make_unique<T>(*p);
    }

    std::unique_ptr<T> m_p;
};
