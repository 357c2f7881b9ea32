/*
 * Records the loads and calls it is given and answers calls from the functions the test defined. A
 * load finishes only through FinishLoad. A function is looked up when its answer is computed, so
 * one defined while a call is held still answers that call.
 */
#include "FakePageHost.h"

#include <QTimer>
#include <QWidget>

namespace kw::web {

FakePageHost::FakePageHost() : m_context(std::make_unique<QObject>()) {}

FakePageHost::~FakePageHost()
{
    // Null when a parent widget has already destroyed it, and then the delete does nothing.
    delete m_widget.data();
}

void FakePageHost::Define(const QString& name, Function function)
{
    m_functions[name] = std::move(function);
}

void FakePageHost::FinishLoad(bool ok)
{
    LoadFinished(CurrentPage(), ok);
}

void FakePageHost::AnswerHeld()
{
    // The list is emptied before any handler runs, so a handler that calls the page again adds to
    // m_held and not to the vector being walked.
    auto held = std::move(m_held);
    m_held.clear();
    for (auto& [call, done] : held) {
        done(Evaluate(call));
    }
}

QObject* FakePageHost::Published(const QString& name) const
{
    const auto it = m_published.find(name);
    return it == m_published.end() ? nullptr : it->second.data();
}

void FakePageHost::PublishObject(const QString& name, QObject* object)
{
    m_published[name] = object;
}

QWidget* FakePageHost::widget()
{
    if (!m_widget) {
        m_widget = new QWidget;
    }
    return m_widget;
}

void FakePageHost::StartLoad(const QUrl& page)
{
    m_navigations.push_back(page);
}

void FakePageHost::RunFunction(const QString& function, const QVariantList& args, ScriptHandler done)
{
    m_calls.push_back(Call{function, args});
    switch (m_answering) {
    case Answering::AtOnce:
        done(Evaluate(m_calls.back()));
        return;
    case Answering::Later:
        // The call is copied because m_calls may have grown before the timer fires.
        QTimer::singleShot(0, m_context.get(),
                           [this, call = m_calls.back(), done = std::move(done)] { done(Evaluate(call)); });
        return;
    case Answering::Never:
        m_held.emplace_back(m_calls.back(), std::move(done));
        return;
    }
}

ScriptResult FakePageHost::Evaluate(const Call& call) const
{
    const auto it = m_functions.find(call.function);
    if (it == m_functions.end()) {
        return ScriptResult{ScriptStatus::NoFunction, {}};
    }
    return ScriptResult{ScriptStatus::Ok, it->second(call.args)};
}

} // namespace kw::web
