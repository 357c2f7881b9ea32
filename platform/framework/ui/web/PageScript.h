// How a call of a page function travels through the engine: as one expression whose name and arguments
// are JSON literals (so no text from the program can change what runs), answering an object that tells a
// missing function and a thrown error apart from a result.
#pragma once

#include "ScriptResult.h"

#include <QString>
#include <QVariantList>

namespace kw::web::PageScript {

QString CallExpression(const QString& function, const QVariantList& args);

// The engine's answer to CallExpression. A thrown error answers ScriptError with its message as value.
ScriptResult Decode(const QVariant& answer);

// Run when each page is created: connects the page's web channel and gives it pageHost (the bridge) and
// pageChannel (every published object), then fires "pagehostready" on window.
QString ChannelBootstrap();

} // namespace kw::web::PageScript
