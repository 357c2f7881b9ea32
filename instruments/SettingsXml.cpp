/*
 * Reads XML into a tree of SettingsNode values and writes such a tree back as text. Parse finds
 * the root and hands the stream reader to readNode, which calls itself for each child; a failure
 * at any depth sets error and ends the whole parse. Nodes hold their children by value, so a
 * pointer or reference to a child lasts only until the list it sits in changes. Write does not
 * restore comments, an XML declaration or text made only of blanks.
 */
#include "SettingsXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {

// Deeper texts are refused rather than walked.
constexpr int kMaxSettingsDepth = 32;

// Expects the reader on the element's start tag and leaves it on the matching end tag. The root
// has depth 0, so 33 nested levels pass.
bool readNode(QXmlStreamReader& reader, SettingsNode& node, int depth, QString& error)
{
    if (depth > kMaxSettingsDepth) {
        error = QStringLiteral("the text is nested too deeply");
        return false;
    }
    // Name and attributes must be taken before the first readNext, which moves the reader off the
    // start tag.
    node.name = reader.qualifiedName().toString();
    for (const QXmlStreamAttribute& a : reader.attributes())
        node.attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            node.children.emplace_back();
            if (!readNode(reader, node.children.back(), depth + 1, error))
                return false;
            break;
        case QXmlStreamReader::Characters:
            // Text on both sides of a child is joined: "ab", a child, then "cd" gives "abcd",
            // which writeNode puts ahead of the children.
            node.text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            return true;
        case QXmlStreamReader::EntityReference:
            error = QStringLiteral("entity references are not accepted");
            return false;
        default:
            break;
        }
    }
    // The loop ends here only when the input stops before the end tag, so the reader's own error
    // is the reason.
    error = reader.errorString();
    return false;
}

void writeNode(QXmlStreamWriter& writer, const SettingsNode& node)
{
    writer.writeStartElement(node.name);
    for (const auto& [key, value] : node.attributes)
        writer.writeAttribute(key, value);
    if (!node.text.trimmed().isEmpty())
        writer.writeCharacters(node.text);
    for (const SettingsNode& child : node.children)
        writeNode(writer, child);
    writer.writeEndElement();
}

} // namespace

bool SettingsNode::HasAttribute(const QString& key) const
{
    return std::any_of(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == key; });
}

// An absent attribute and an empty one both give an empty string; HasAttribute tells them apart.
QString SettingsNode::Attribute(const QString& key) const
{
    for (const auto& [k, value] : attributes)
        if (k == key)
            return value;
    return {};
}

void SettingsNode::SetAttribute(const QString& key, const QString& value)
{
    for (auto& a : attributes)
        if (a.first == key) {
            a.second = value;
            return;
        }
    attributes.emplace_back(key, value);
}

const SettingsNode* SettingsNode::Child(const QString& childName) const
{
    for (const SettingsNode& child : children)
        if (child.name == childName)
            return &child;
    return nullptr;
}

// Inserting at the front shifts the other children, so pointers and references obtained earlier
// from this node's list must not be used afterwards.
SettingsNode& SettingsNode::ChildOrNew(const QString& childName)
{
    for (SettingsNode& child : children)
        if (child.name == childName)
            return child;
    // A value element goes before the repeated ones (a pump's flow before its gradient steps).
    children.insert(children.begin(), SettingsNode{childName, {}, {}, {}});
    return children.front();
}

namespace SettingsXml {

std::optional<SettingsNode> Parse(const QString& text, QString& error)
{
    QXmlStreamReader reader(text);
    std::optional<SettingsNode> root;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (root) {
                error = QStringLiteral("there is more than one root element");
                return std::nullopt;
            }
            root.emplace();
            if (!readNode(reader, *root, 0, error))
                return std::nullopt;
            break;
        case QXmlStreamReader::DTD:
            error = QStringLiteral("document type declarations are not accepted");
            return std::nullopt;
        default:
            break;
        }
    }
    // An error after the root's end tag discards the finished tree too.
    if (reader.hasError()) {
        error = reader.errorString();
        return std::nullopt;
    }
    if (!root)
        error = QStringLiteral("the text holds no element");
    return root;
}

QString Write(const SettingsNode& root)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writeNode(writer, root);
    return text;
}

} // namespace SettingsXml
