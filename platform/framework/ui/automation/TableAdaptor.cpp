/*
 * Runs a table row's function on the adapted object, and throws MemberNotFound for a row without
 * one.
 */
#include "TableAdaptor.h"

namespace automation {

QVariantList TableAdaptor::Call(const DispatchMember& member, const QVariantList& args)
{
    if (member.call == nullptr) {
        throw DispatchError{MemberNotFound, CString(member.name)};
    }
    return member.call(m_object, args);
}

} // namespace automation
