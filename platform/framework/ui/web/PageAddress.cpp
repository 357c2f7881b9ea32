/*
 * Sorts addresses by scheme into shipped, inline and remote. The page itself may be shipped or,
 * with the switch on, remote; what it loads may also be inline.
 */
#include "PageAddress.h"

#include <QDir>
#include <QStringList>
#include <atomic>

namespace kw::web::PageAddress {

namespace {

std::atomic<bool> g_remoteAllowed{false};

bool isShipped(const QString& scheme)
{
    return scheme == QLatin1String("file") || scheme == QLatin1String("qrc");
}

bool isInline(const QString& scheme)
{
    // about:blank and the blobs and data URLs a page builds for itself never leave the machine.
    return scheme == QLatin1String("data") || scheme == QLatin1String("blob") ||
           scheme == QLatin1String("about");
}

bool isRemote(const QString& scheme)
{
    static const QStringList remote{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ws"),
                                    QStringLiteral("wss"), QStringLiteral("ftp")};
    return remote.contains(scheme);
}

} // namespace

QUrl Resolve(const QString& address)
{
    // Tested before the absolute path check, as Qt counts resource paths as absolute: ":/a.html"
    // becomes "qrc:/a.html" and not a file URL.
    if (address.startsWith(QLatin1String(":/"))) {
        return QUrl(QStringLiteral("qrc") + address);
    }
    if (QDir::isAbsolutePath(address)) {
        return QUrl::fromLocalFile(address);
    }
    const QUrl url(address, QUrl::StrictMode);
    // "pages/a.html" parses as a valid URL without a scheme, so it is relative and answers the
    // empty URL, which IsPage refuses.
    return url.isValid() && !url.isRelative() ? url : QUrl();
}

bool IsPage(const QUrl& url)
{
    if (!url.isValid()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    return isShipped(scheme) || (isRemote(scheme) && RemoteAllowed());
}

bool MayLoad(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return isShipped(scheme) || isInline(scheme) || (isRemote(scheme) && RemoteAllowed());
}

void SetRemoteAllowed(bool allowed)
{
    g_remoteAllowed = allowed;
}

bool RemoteAllowed()
{
    return g_remoteAllowed;
}

} // namespace kw::web::PageAddress
