// The body a kind of result stores beside its row (RESULT_CONTENT): one blob per result, written and
// read by the result's own class. A result stored before its class kept a body simply has none.
#pragma once

#include <QDataStream>
#include <functional>

namespace ResultContent {

int Store(quint32 resultId, const std::function<void(QDataStream&)>& write);
// Calls read on the stored body; answers 0 without calling it when the result has none, and
// MODEL_CORRUPT when read refuses the body.
int Fetch(quint32 resultId, const std::function<bool(QDataStream&)>& read);

} // namespace ResultContent
