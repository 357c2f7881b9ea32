// A page host without a browser, for unit tests of the windows that host pages. The test plays the page:
// it defines the page's functions, decides when loads finish and when calls are answered, and pushes
// state as a page's script would.
#pragma once

#include "PageHost.h"

#include <QPointer>
#include <QVariantMap>
#include <map>
#include <memory>
#include <vector>

namespace kw::web {

class FakePageHost : public PageHost
{
public:
    using Function = std::function<QVariant(const QVariantList& args)>;
    enum class Answering
    {
        AtOnce, // inside the call, as a page that answers quickly
        Later,  // from the event loop
        Never   // held until AnswerHeld(), as a page that hangs
    };
    struct Call
    {
        QString function;
        QVariantList args;
    };

    FakePageHost();
    ~FakePageHost() override;

    // The page's script.
    void Define(const QString& name, Function function);
    void SetAnswering(Answering answering) { m_answering = answering; }

    // What the page does by itself.
    void FinishLoad(bool ok = true);
    void PushState(const QString& key, const QVariant& value) { StatePushed(key, value); }
    // Answers the calls held so far, as a hung page that recovers.
    void AnswerHeld();

    // What the program did.
    const std::vector<QUrl>& Navigations() const { return m_navigations; }
    const std::vector<Call>& Calls() const { return m_calls; }
    QObject* Published(const QString& name) const;

    void PublishObject(const QString& name, QObject* object) override;
    QWidget* widget() override;

protected:
    void StartLoad(const QUrl& page) override;
    void RunFunction(const QString& function, const QVariantList& args, ScriptHandler done) override;

private:
    ScriptResult Evaluate(const Call& call) const;

    std::map<QString, Function> m_functions;
    Answering m_answering = Answering::AtOnce;
    std::vector<QUrl> m_navigations;
    std::vector<Call> m_calls;
    std::vector<std::pair<Call, ScriptHandler>> m_held;
    std::map<QString, QPointer<QObject>> m_published;
    std::unique_ptr<QObject> m_context; // ends "Later" answers that are still queued when the fake goes
    QPointer<QWidget> m_widget;
};

} // namespace kw::web
