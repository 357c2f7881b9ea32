// A member that belongs to one object only: a copy of the object starts with a default value instead.
// A result's chromatogram links are such members, since a copy must never share or duplicate data.
#pragma once

#include <utility>

template <class T> class NotCopied
{
public:
    NotCopied() = default;
    NotCopied(const NotCopied&) : m_value() {}
    NotCopied(NotCopied&&) noexcept = default;
    NotCopied& operator=(const NotCopied&)
    {
        m_value = T();
        return *this;
    }
    NotCopied& operator=(NotCopied&&) noexcept = default;

    T& operator*() { return m_value; }
    const T& operator*() const { return m_value; }
    T* operator->() { return &m_value; }
    const T* operator->() const { return &m_value; }

private:
    T m_value{};
};
