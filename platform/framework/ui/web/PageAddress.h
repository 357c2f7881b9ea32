// Which addresses a hosted page may come from and load. Pages are shipped with the program (local files
// and compiled-in resources) and run without network access: a remote address is refused unless the
// program allows remote pages, which it does only on an administrator's setting.
#pragma once

#include <QString>
#include <QUrl>

namespace kw::web::PageAddress {

// A page address as the program's settings give it: an absolute path, a ":/" resource path or a URL.
// Relative paths answer an empty URL: what they name would depend on the working folder.
QUrl Resolve(const QString& address);

// A page may be shown from here (a local file or a resource, or a remote page when allowed).
bool IsPage(const QUrl& url);

// A page may load this (its own local schemes, inline data, or remote content when allowed).
bool MayLoad(const QUrl& url);

// Off by default; set once at start-up from the machine's settings.
void SetRemoteAllowed(bool allowed);
bool RemoteAllowed();

} // namespace kw::web::PageAddress
