// The edge where a framework exception stops: every message procedure, slot and posted delivery runs its
// work through callGuarded, so no exception crosses Qt's event dispatch.
#pragma once

#include <exception>
#include <framework/core/Exceptions.h>
#include <type_traits>

struct MSG;

namespace kw::ui {

// Hands the exception to the application (CWinApp::ProcessWndProcException), or logs it.
void reportException(CException& e, const MSG* pMsg);
void reportException(const char* what, const MSG* pMsg);

template <class F> auto callGuarded(const MSG* pMsg, F&& f) -> decltype(f())
{
    using R = decltype(f());
    try {
        return f();
    } catch (CException& e) {
        reportException(e, pMsg);
    } catch (const std::exception& e) {
        reportException(e.what(), pMsg);
    }
    if constexpr (!std::is_void_v<R>) {
        return R{};
    }
}

} // namespace kw::ui
