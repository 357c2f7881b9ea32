// The body a kind of result stores beside its row (RESULT_CONTENT): one blob per result, written and
// read by the result's own class. A result stored before its class kept a body simply has none.
#pragma once

#include <QDataStream>
#include <framework/core/CString.h>
#include <functional>

namespace ResultContent {

// `distName`, when given, is the name of the result's distribution, kept where the project's names can
// be listed (Dists::GetNamedDists).
int Store(quint32 resultId, const std::function<void(QDataStream&)>& write,
          const CString* distName = nullptr);
// Calls read on the stored body; answers 0 without calling it when the result has none, and
// MODEL_CORRUPT when read refuses the body. `distName`, when given, receives the distribution's name.
int Fetch(quint32 resultId, const std::function<bool(QDataStream&)>& read, CString* distName = nullptr);

} // namespace ResultContent
