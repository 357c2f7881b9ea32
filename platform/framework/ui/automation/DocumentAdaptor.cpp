/*
 * Runs the document base's four members on the document and answers each result as a one-element
 * list, which suits their signatures' single "b" or "i".
 */
#include "DocumentAdaptor.h"

namespace automation {

QVariantList DocumentAdaptor::CallBase(const DispatchMember& member, const QVariantList& a)
{
    switch (member.dispid) {
    case 1000:
        return {m_document.Initialize(Text(a, 0), Text(a, 1), Text(a, 2), Text(a, 3))};
    case 1001:
        return {m_document.Confirm(Text(a, 0), Text(a, 1))};
    case 1002:
        return {m_document.Lock(Bool(a, 0))};
    case 1003:
        return {m_document.GetFrameHandle()};
    default:
        throw DispatchError{MemberNotFound, CString(member.name)};
    }
}

} // namespace automation
