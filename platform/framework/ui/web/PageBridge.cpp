/*
 * Converts a page's pushed JSON value to a QVariant and passes it to the owner's callback.
 */
#include "PageBridge.h"

namespace kw::web {

PageBridge::PageBridge(Push push, QObject* parent) : QObject(parent), m_push(std::move(push)) {}

void PageBridge::setState(const QString& key, const QJsonValue& value)
{
    m_push(key, value.toVariant());
}

} // namespace kw::web
