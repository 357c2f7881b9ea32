// An instrument's settings text as a small element tree: read, changed value by value and written
// again, so an editor changes what it knows of the text and keeps the rest.
#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

struct SettingsNode
{
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<SettingsNode> children;
    QString text;

    bool HasAttribute(const QString& key) const;
    QString Attribute(const QString& key) const;
    void SetAttribute(const QString& key, const QString& value);
    // The first child element of that name, or null.
    const SettingsNode* Child(const QString& childName) const;
    SettingsNode& ChildOrNew(const QString& childName);
};

namespace SettingsXml {

// The root element of the text; null with the reason when it is not well-formed, holds more than one
// root, declares a document type or nests deeper than any settings need.
std::optional<SettingsNode> Parse(const QString& text, QString& error);
QString Write(const SettingsNode& root);

} // namespace SettingsXml
