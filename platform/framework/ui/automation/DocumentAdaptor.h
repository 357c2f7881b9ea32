// Shared by the document adaptors: runs the document base's members and reads arguments.
#pragma once

#include "DispatchAdaptor.h"
#include "DispatchValues.h"
#include "DocumentAutomation.h"

namespace automation {

// Common ground for adaptors that serve a document: a derived adaptor can handle its own dispids
// and pass the others to CallBase, which throws for ids outside the base. The document and the
// interface are held by reference, so both must outlive the adaptor.
class DocumentAdaptor : public DispatchAdaptor
{
public:
    DocumentAdaptor(DocumentAutomation& document, const DispatchInterface& iface)
        : m_document(document), m_interface(iface)
    {
    }
    const DispatchInterface& Interface() const override { return m_interface; }

protected:
    // Members 1000-1003; throws MemberNotFound for any other dispid.
    QVariantList CallBase(const DispatchMember& member, const QVariantList& a);

    // These readers use at(), which needs a valid index, so the list must already match the
    // member's signature.
    static CString Text(const QVariantList& a, int i) { return wire::ToText(a.at(i)); }
    static IdList Ids(const QVariantList& a, int i) { return wire::ToIds(a.at(i)); }
    static ObjectRef Object(const QVariantList& a, int i) { return wire::ToObject(a.at(i)); }
    static bool Bool(const QVariantList& a, int i) { return a.at(i).toBool(); }
    static std::int32_t Long(const QVariantList& a, int i) { return a.at(i).toInt(); }
    static std::int16_t Short(const QVariantList& a, int i)
    {
        // The cast keeps the low 16 bits: 40000 would come out as -25536.
        return static_cast<std::int16_t>(a.at(i).toInt());
    }
    static bool IsGet(const DispatchMember& m) { return m.kind == DispatchMember::Kind::PropertyGet; }

private:
    DocumentAutomation& m_document;
    const DispatchInterface& m_interface;
};

} // namespace automation
