// Update hints with typed payloads. Each document lists its hints in one header: a name, the code and
// the type of value the hint carries (UpdateHint<void> for none). A hint's object is a CHintPayload of
// that type, and views read it only through UpdateHint::Read, which checks both the code and the
// payload's run-time class: a hint of another code, without an object or with another payload answers
// null, never a wrongly cast address.
#pragma once

#include <cstdint>
#include <framework/core/CObject.h>
#include <type_traits>
#include <utility>

// The object of a hint that carries a T. Each T is a run-time class of its own. Queries carry their
// answer here: the sender reads `value` after the views have had their say.
template <class T> class CHintPayload : public CObject
{
public:
    explicit CHintPayload(T initial) : value(std::move(initial)) {}

    static const CRuntimeClass* GetThisClass() { return &s_class; }
    const CRuntimeClass* GetRuntimeClass() const override { return &s_class; }

    T value;

private:
    static inline const CRuntimeClass s_class = {"CHintPayload", static_cast<int>(sizeof(CHintPayload)),
                                                 0xFFFFu, nullptr, &CObject::classCObject};
};

// A hint code together with the type of its payload.
template <class T = void> struct UpdateHint
{
    std::uint32_t code;

    constexpr operator std::uint32_t() const { return code; }

    // The payload when lHint is this hint and pHint carries a T; null otherwise.
    CHintPayload<T>* Read(std::uint32_t lHint, CObject* pHint) const requires(!std::is_void_v<T>)
    {
        return lHint == code ? DYNAMIC_DOWNCAST(CHintPayload<T>, pHint) : nullptr;
    }
};
