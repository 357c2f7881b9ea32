// Checks an instrument's settings text against the XML schema its catalogue type declares, before the
// text becomes part of an instrument method. The texts come from instrument panels and pages the program
// does not control, so nothing is taken that the schema does not describe.
//
// The schemas use a small part of XML Schema, and only that part is understood: one root element; an
// element's type xs:double, xs:int, xs:integer, xs:boolean or xs:string, or a complex type with
// attributes (of those types or a string enumeration; use="required"), xs:anyAttribute, and a
// sequence of elements and xs:any with minOccurs and maxOccurs. A schema using anything else refuses
// every text.
#pragma once

#include <QString>
#include <vector>

namespace MethodSchema {

// The largest settings text taken from a panel or page.
inline constexpr qsizetype kMaxSettingsBytes = 64 * 1024;

// Empty when the text fits the schema; otherwise why not, for the log and the user.
QString Check(const QString& schema, const QString& text);

// A number of the root element an editor page can show: an attribute, or a value element (`element`).
struct Field
{
    QString name;
    bool element = false;
};
// The name of the schema's root element; empty for a schema not understood.
QString RootName(const QString& schema);
// The numbers of the schema's root element, in the schema's order; none for a schema not understood.
std::vector<Field> NumericFields(const QString& schema);

} // namespace MethodSchema
