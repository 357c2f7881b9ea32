// Shows one HTML page shipped with the program and talks to its script: the stand-in for a hosted
// browser control. Dialogs and views hold a PageHost and place widget() where the control went; unit
// tests give them a FakePageHost, the program a WebEnginePageHost.
//
// The page is the program's partner, not its servant: it is told things by script calls, and it tells the
// program of its own changes by pushing state (pageHost.setState(key, value) in the page, once window has
// fired "pagehostready"). Handlers that run often (command updates) read pushed state rather than call
// the page. README.md gives the whole contract with a page.
#pragma once

#include "ScriptResult.h"

#include <QString>
#include <QUrl>
#include <QVariantList>
#include <functional>

class QObject;
class QWidget;

namespace kw::web {

enum class NavigateStatus
{
    Ok,     // loading; the load handler tells when it has finished
    Refused // not a page the program may show (see PageAddress)
};

class PageHost
{
public:
    using LoadHandler = std::function<void(const QUrl& page, bool ok)>;
    using StateHandler = std::function<void(const QString& key, const QVariant& value)>;
    using ScriptHandler = std::function<void(const ScriptResult&)>;

    virtual ~PageHost();

    // Forgets the current page and loads the given one (an absolute path, a ":/" resource or a URL).
    // Script calls answer NoPage until the load has finished.
    NavigateStatus Navigate(const QString& address);
    QUrl CurrentPage() const { return m_page; }
    bool PageLoaded() const { return m_loaded; }

    // Calls the page's function with the arguments (strings, numbers, booleans, lists, maps; an invalid
    // QVariant is null) and answers through done on this thread: at once when no page is loaded, else
    // when the page has answered.
    void CallScriptAsync(const QString& function, const QVariantList& args, ScriptHandler done);
    // The same, waiting for the answer without taking user input (see SyncScriptCall).
    ScriptResult CallScript(const QString& function, const QVariantList& args = {});

    // Milliseconds a synchronous call waits for its page; wall-clock time, as the page runs elsewhere.
    void SetScriptTimeout(int ms) { m_timeoutMs = ms; }
    int ScriptTimeout() const { return m_timeoutMs; }

    // Told when a load has finished, whether the program or the page navigated (ok false: the page
    // could not be loaded). A load that is stopped before it replaced the page tells nothing.
    void SetLoadHandler(LoadHandler handler) { m_onLoad = std::move(handler); }
    // Told of every state the page pushes.
    void SetStateHandler(StateHandler handler) { m_onState = std::move(handler); }

    // Makes a program object reachable from the page's script as pageChannel.objects[name]. Publish
    // before navigating: a page learns the published objects when it connects. The host does not own
    // the object; nullptr withdraws the name.
    virtual void PublishObject(const QString& name, QObject* object) = 0;

    // The window that shows the page, to be placed by its owner.
    virtual QWidget* widget() = 0;

protected:
    PageHost();

    virtual void StartLoad(const QUrl& page) = 0;
    // Runs the function on the loaded page; answers through done unless the page never does.
    virtual void RunFunction(const QString& function, const QVariantList& args, ScriptHandler done) = 0;

    // For the implementations: a load has finished, the page pushed state.
    void LoadFinished(const QUrl& page, bool ok);
    void StatePushed(const QString& key, const QVariant& value);

private:
    QUrl m_page;
    bool m_loaded = false;
    int m_timeoutMs;
    LoadHandler m_onLoad;
    StateHandler m_onState;
};

} // namespace kw::web
