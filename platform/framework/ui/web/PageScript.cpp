/*
 * Builds the JavaScript expression for a page call and turns the object it returns into a
 * ScriptResult. The status words written in kCaller must match those Decode tests. The script that
 * connects the web channel is also put together here.
 */
#include "PageScript.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVariantMap>

namespace kw::web::PageScript {

namespace {

const char* const kCaller = R"js((function (name, args) {
    var f = window[name];
    if (typeof f !== "function")
        return { status: "nofunction" };
    try {
        return { status: "ok", value: f.apply(window, args) };
    } catch (e) {
        return { status: "error", value: String(e) };
    }
}).apply(null, %1))js";

const char* const kBootstrap = R"js(
new QWebChannel(qt.webChannelTransport, function (channel) {
    window.pageChannel = channel;
    window.pageHost = channel.objects.pageHost;
    window.dispatchEvent(new Event("pagehostready"));
});)js";

} // namespace

QString CallExpression(const QString& function, const QVariantList& args)
{
    // The arguments stay one nested array: "setName" with "a" and 1 gives ["setName",["a",1]],
    // which the outer apply spreads into name and args.
    const QJsonArray call{function, QJsonArray::fromVariantList(args)};
    return QString::fromLatin1(kCaller).arg(
        QString::fromUtf8(QJsonDocument(call).toJson(QJsonDocument::Compact)));
}

ScriptResult Decode(const QVariant& answer)
{
    // An invalid answer converts to an empty map, so its status matches neither word and it ends
    // as ScriptError.
    const QVariantMap map = answer.toMap();
    const QString status = map.value(QStringLiteral("status")).toString();
    if (status == QLatin1String("ok")) {
        return ScriptResult{ScriptStatus::Ok, map.value(QStringLiteral("value"))};
    }
    if (status == QLatin1String("nofunction")) {
        return ScriptResult{ScriptStatus::NoFunction, {}};
    }
    // An error, or no answer at all: the page went away while the call ran.
    return ScriptResult{ScriptStatus::ScriptError, map.value(QStringLiteral("value"))};
}

QString ChannelBootstrap()
{
    // Compiled into Qt's web channel library.
    QFile library(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!library.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The library goes first because the bootstrap uses the QWebChannel it defines.
    return QString::fromUtf8(library.readAll()) + QString::fromLatin1(kBootstrap);
}

} // namespace kw::web::PageScript
