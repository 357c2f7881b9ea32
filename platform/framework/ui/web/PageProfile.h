// The browser profile every hosted page shares: nothing kept on disk, nothing loaded from outside what
// PageAddress allows, and the web channel connected in each page before its own scripts run.
#pragma once

class QWebEngineProfile;

namespace kw::web::PageProfile {

// Created on first use, after the application object, and living as long as it.
QWebEngineProfile* Shared();

} // namespace kw::web::PageProfile
