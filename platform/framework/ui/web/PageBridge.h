// The host's side of the web channel, seen by the page as pageHost: pages push their state through it
// instead of being polled.
#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <functional>

namespace kw::web {

class PageBridge : public QObject
{
    Q_OBJECT

public:
    using Push = std::function<void(const QString& key, const QVariant& value)>;
    explicit PageBridge(Push push, QObject* parent = nullptr);

public slots:
    // Called by the page: pageHost.setState("modified", true).
    void setState(const QString& key, const QJsonValue& value);

private:
    Push m_push;
};

} // namespace kw::web
