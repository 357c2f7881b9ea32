/*
 * Turns a schema text into a tree of element declarations and checks a settings text against that
 * tree. The public functions each parse the schema anew through readRoot, so nothing is kept
 * between calls. SchemaReader builds the tree recursively and leaves its reason in error when it
 * gives up. validate then walks declaration and document side by side and returns the first misfit
 * as a message, an empty string meaning that all of it fits. Schema and settings text go through
 * the same SettingsXml parser, so its refusals apply to both.
 */
#include "MethodSchema.h"

#include "SettingsXml.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

// Deeper schemas are refused rather than walked.
constexpr int kMaxSchemaDepth = 32;

using XmlNode = SettingsNode;

std::optional<XmlNode> parse(const QString& text, QString& error)
{
    return SettingsXml::Parse(text, error);
}

QString attribute(const XmlNode& node, const QString& name)
{
    return node.Attribute(name);
}

bool hasAttribute(const XmlNode& node, const QString& name)
{
    return node.HasAttribute(name);
}

// A value type: a built-in one, or a list of allowed strings.
struct SimpleType
{
    QString builtIn; // "double", "int", "boolean", "string"
    QStringList enumeration;

    // An enumeration takes precedence over the built-in type and is compared exactly, so a value
    // with a blank before it does not fit. Otherwise blanks around the value are dropped: " 12 "
    // fits an int, while "1.5" and an empty value do not. For a string no branch touches ok, so
    // everything fits.
    bool accepts(const QString& value) const
    {
        if (!enumeration.isEmpty())
            return enumeration.contains(value);
        const QString v = value.trimmed();
        bool ok = true;
        if (builtIn == u"double")
            v.toDouble(&ok);
        else if (builtIn == u"int")
            v.toLongLong(&ok);
        else if (builtIn == u"boolean")
            ok = v == u"true" || v == u"false" || v == u"1" || v == u"0";
        return ok;
    }
};

struct AttributeDecl
{
    QString name;
    SimpleType type;
    bool required = false;
};

struct ElementDecl;

struct Particle
{
    std::shared_ptr<ElementDecl> element; // null: xs:any
    int minOccurs = 1;
    int maxOccurs = 1; // -1 unbounded
};

struct ElementDecl
{
    QString name;
    // When this is set, validate returns before it looks at the attributes or the sequence.
    std::optional<SimpleType> simple; // a value element
    std::vector<AttributeDecl> attributes;
    // Lets undeclared attributes through unchecked; declared ones must still fit their type.
    bool anyAttribute = false;
    std::vector<Particle> sequence;
};

class SchemaReader
{
public:
    // Set at the step that fails. The callers above it only pass the failure on, so the innermost
    // reason is the one reported.
    QString error;

    // Types are compared as written, prefix included, so a schema that binds another prefix than
    // xs is refused. Both integer types become the one kind "int", which accepts and isNumber test
    // for.
    std::optional<SimpleType> builtIn(const QString& type)
    {
        static const std::pair<const char*, const char*> kTypes[] = {
            {"xs:double", "double"}, {"xs:int", "int"},         {"xs:integer", "int"},
            {"xs:boolean", "boolean"}, {"xs:string", "string"},
        };
        for (const auto& [name, kind] : kTypes)
            if (type == QLatin1String(name))
                return SimpleType{QString::fromLatin1(kind), {}};
        error = QStringLiteral("the schema uses the type %1").arg(type);
        return std::nullopt;
    }

    std::optional<SimpleType> simpleType(const XmlNode& node)
    {
        // <xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value=".."/>...
        if (node.children.size() != 1 || node.children[0].name != u"xs:restriction") {
            error = QStringLiteral("the schema uses a simple type other than an enumeration");
            return std::nullopt;
        }
        const XmlNode& restriction = node.children[0];
        std::optional<SimpleType> base = builtIn(attribute(restriction, QStringLiteral("base")));
        if (!base)
            return std::nullopt;
        for (const XmlNode& facet : restriction.children) {
            if (facet.name != u"xs:enumeration") {
                error = QStringLiteral("the schema uses the facet %1").arg(facet.name);
                return std::nullopt;
            }
            // A restriction without facets leaves the list empty, and accepts then goes by the
            // base type alone.
            base->enumeration << attribute(facet, QStringLiteral("value"));
        }
        return base;
    }

    // Absent attributes leave the particle's defaults of 1 and 1. With minOccurs="0" and
    // maxOccurs="unbounded" the particle holds 0 and -1.
    bool occurs(const XmlNode& node, Particle& particle)
    {
        bool ok = true;
        if (hasAttribute(node, QStringLiteral("minOccurs")))
            particle.minOccurs = attribute(node, QStringLiteral("minOccurs")).toInt(&ok);
        const QString max = attribute(node, QStringLiteral("maxOccurs"));
        // The second branch runs only while ok still holds; otherwise a good maxOccurs would
        // overwrite the failure of a bad minOccurs.
        if (max == u"unbounded")
            particle.maxOccurs = -1;
        else if (!max.isEmpty() && ok)
            particle.maxOccurs = max.toInt(&ok);
        if (!ok || particle.minOccurs < 0)
            error = QStringLiteral("the schema has a bad occurrence count");
        return ok && particle.minOccurs >= 0;
    }

    // Returns null with error set on failure. The depth counts nested element declarations, not
    // XML levels: the root is 0 and complexType hands its own element's depth on unchanged.
    std::shared_ptr<ElementDecl> element(const XmlNode& node, int depth)
    {
        if (depth > kMaxSchemaDepth) {
            error = QStringLiteral("the schema is nested too deeply");
            return nullptr;
        }
        auto decl = std::make_shared<ElementDecl>();
        decl->name = attribute(node, QStringLiteral("name"));
        if (decl->name.isEmpty()) {
            error = QStringLiteral("the schema has an element without a name");
            return nullptr;
        }
        // A type attribute makes this a value element, and the node's children are not read.
        if (hasAttribute(node, QStringLiteral("type"))) {
            decl->simple = builtIn(attribute(node, QStringLiteral("type")));
            return decl->simple ? decl : nullptr;
        }
        // An element with neither a type nor children gets an empty declaration, which allows no
        // attributes, text or children.
        for (const XmlNode& child : node.children) {
            if (child.name != u"xs:complexType") {
                error = QStringLiteral("the schema uses %1 in an element").arg(child.name);
                return nullptr;
            }
            if (!complexType(child, *decl, depth))
                return nullptr;
        }
        return decl;
    }

    // Adds what it reads to decl, which may be half filled when this returns false; element then
    // drops the whole declaration.
    bool complexType(const XmlNode& node, ElementDecl& decl, int depth)
    {
        for (const XmlNode& child : node.children) {
            if (child.name == u"xs:attribute") {
                AttributeDecl a;
                a.name = attribute(child, QStringLiteral("name"));
                a.required = attribute(child, QStringLiteral("use")) == u"required";
                // The type attribute decides first, then a single inline xs:simpleType. With
                // neither of them the attribute takes any string.
                std::optional<SimpleType> type;
                if (hasAttribute(child, QStringLiteral("type")))
                    type = builtIn(attribute(child, QStringLiteral("type")));
                else if (child.children.size() == 1 && child.children[0].name == u"xs:simpleType")
                    type = simpleType(child.children[0]);
                else
                    type = SimpleType{QStringLiteral("string"), {}};
                // A type that failed has already given its reason, so the message about the name
                // is set only when error is still empty.
                if (!type || a.name.isEmpty()) {
                    if (error.isEmpty())
                        error = QStringLiteral("the schema has an attribute without a name");
                    return false;
                }
                a.type = *type;
                decl.attributes.push_back(a);
            } else if (child.name == u"xs:anyAttribute") {
                decl.anyAttribute = true;
            } else if (child.name == u"xs:sequence") {
                for (const XmlNode& item : child.children) {
                    Particle particle;
                    // The counts are read before the kind of item is known, since xs:element and
                    // xs:any share them.
                    if (!occurs(item, particle))
                        return false;
                    if (item.name == u"xs:element") {
                        particle.element = element(item, depth + 1);
                        if (!particle.element)
                            return false;
                    } else if (item.name != u"xs:any") {
                        error = QStringLiteral("the schema uses %1 in a sequence").arg(item.name);
                        return false;
                    }
                    decl.sequence.push_back(particle);
                }
            } else {
                error = QStringLiteral("the schema uses %1").arg(child.name);
                return false;
            }
        }
        return true;
    }
};

QString validate(const ElementDecl& decl, const XmlNode& node)
{
    // This decides for the root element; a child has already been matched by name when the loop
    // below calls validate for it.
    if (node.name != decl.name)
        return QStringLiteral("the element %1 is not %2").arg(node.name, decl.name);
    if (decl.simple) {
        if (!node.children.empty() || !node.attributes.empty())
            return QStringLiteral("%1 holds only a value").arg(decl.name);
        if (!decl.simple->accepts(node.text))
            return QStringLiteral("%1 has the value \"%2\", which does not fit").arg(decl.name, node.text);
        return {};
    }
    for (const auto& [name, value] : node.attributes) {
        // The declaration is looked up even when any attribute is allowed, so a declared name
        // cannot carry a value that its type refuses.
        const auto it = std::find_if(decl.attributes.begin(), decl.attributes.end(),
                                     [&](const AttributeDecl& a) { return a.name == name; });
        if (it == decl.attributes.end()) {
            if (!decl.anyAttribute)
                return QStringLiteral("%1 has no attribute %2").arg(decl.name, name);
        } else if (!it->type.accepts(value)) {
            return QStringLiteral("%1 of %2 is \"%3\", which does not fit").arg(name, decl.name, value);
        }
    }
    // The loop above sees only attributes that are present, so missing ones need this pass over
    // the declarations.
    for (const AttributeDecl& a : decl.attributes)
        if (a.required && !hasAttribute(node, a.name))
            return QStringLiteral("%1 lacks its attribute %2").arg(decl.name, a.name);
    // The parser gathers the line breaks and indentation between children into text, hence the
    // trim.
    if (!node.text.trimmed().isEmpty())
        return QStringLiteral("%1 holds text of its own").arg(decl.name);
    // The sequence, greedily: each particle takes as many matching children as it may.
    std::size_t next = 0;
    // No child is given back to a later particle. For a (at most 2) followed by b, the children a,
    // a, b move next to 2 and then to 3. With a, a, a the third is left over, b counts 0 and is
    // reported as lacking. An unbounded particle must therefore not be followed by one that needs
    // the same name.
    for (const Particle& particle : decl.sequence) {
        int count = 0;
        while (next < node.children.size() && (particle.maxOccurs < 0 || count < particle.maxOccurs) &&
               (!particle.element || node.children[next].name == particle.element->name)) {
            // A child taken by xs:any is counted, but its content is not looked into.
            if (particle.element) {
                if (QString why = validate(*particle.element, node.children[next]); !why.isEmpty())
                    return why;
            }
            ++next;
            ++count;
        }
        if (count < particle.minOccurs)
            return QStringLiteral("%1 lacks %2").arg(decl.name, particle.element ? particle.element->name
                                                                                 : QStringLiteral("an element"));
    }
    // Children no particle took are out of order, too many or unknown; the first of them is named.
    if (next < node.children.size())
        return QStringLiteral("%1 may not hold %2 there").arg(decl.name, node.children[next].name);
    return {};
}

std::shared_ptr<ElementDecl> readRoot(const QString& schema, QString& error)
{
    const std::optional<XmlNode> schemaRoot = parse(schema, error);
    // The one child must be the root element's declaration, so a schema with named types beside it
    // is refused. If the text parsed but has the wrong shape, error is still empty and gets the
    // general message.
    if (!schemaRoot || schemaRoot->name != u"xs:schema" || schemaRoot->children.size() != 1 ||
        schemaRoot->children[0].name != u"xs:element") {
        if (error.isEmpty())
            error = QStringLiteral("the instrument type has no usable schema");
        return nullptr;
    }
    SchemaReader reader;
    std::shared_ptr<ElementDecl> root = reader.element(schemaRoot->children[0], 0);
    // On success this is empty, so the caller can use the same string for its next step.
    error = reader.error;
    return root;
}

// A numeric type narrowed to an enumeration does not count, because only the listed values would
// fit.
bool isNumber(const SimpleType& type)
{
    return type.enumeration.isEmpty() && (type.builtIn == u"double" || type.builtIn == u"int");
}

} // namespace

namespace MethodSchema {

QString RootName(const QString& schema)
{
    QString error;
    const std::shared_ptr<ElementDecl> root = readRoot(schema, error);
    return root ? root->name : QString();
}

std::vector<Field> NumericFields(const QString& schema)
{
    QString error;
    const std::shared_ptr<ElementDecl> root = readRoot(schema, error);
    std::vector<Field> fields;
    if (!root)
        return fields;
    // Attributes come before value elements, wherever the schema places them; within each group
    // the schema's order is kept.
    for (const AttributeDecl& a : root->attributes)
        if (isNumber(a.type))
            fields.push_back({a.name, false});
    // Only direct children that can occur at most once are listed, since a name alone would not
    // tell repeated ones apart. Optional elements are included.
    for (const Particle& p : root->sequence)
        if (p.element && p.element->simple && isNumber(*p.element->simple) && p.maxOccurs == 1)
            fields.push_back({p.element->name, true});
    return fields;
}

QString Check(const QString& schema, const QString& text)
{
    // The limit is on UTF-8 bytes, not characters, and is tested before any parsing. A text of
    // exactly 65536 bytes still passes.
    if (text.toUtf8().size() > kMaxSettingsBytes)
        return QStringLiteral("the text is longer than %1 bytes").arg(kMaxSettingsBytes);
    QString error;
    // A schema that cannot be read refuses the text, with the schema's own fault as the reason.
    const std::shared_ptr<ElementDecl> root = readRoot(schema, error);
    if (!root)
        return error;
    const std::optional<XmlNode> document = parse(text, error);
    if (!document)
        return error;
    return validate(*root, *document);
}

} // namespace MethodSchema
