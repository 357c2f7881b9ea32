// Exports one object's dispatch interface on the bus. An adaptor wraps the abstract automation class that
// a document implements and turns bus calls into calls of its members; the object stays the document's.
//
// Members run from the event loop, never inside the bus's own delivery, and are answered when they
// return: a member that shows a dialog answers after the dialog has closed (a delayed reply), while
// the program goes on handling events and further calls.
#pragma once

#include "AutomationTypes.h"
#include "DispatchInterface.h"

#include <QList>
#include <QVariant>

namespace automation {

// Thrown by a member to answer the caller with an error instead of a result.
struct DispatchError
{
    Status status;
    CString text;
};

class DispatchAdaptor
{
public:
    DispatchAdaptor() = default;
    DispatchAdaptor(const DispatchAdaptor&) = delete;
    DispatchAdaptor& operator=(const DispatchAdaptor&) = delete;
    // Withdraws the object from the bus; clients calling it later get an unknown-object error.
    virtual ~DispatchAdaptor();

    virtual const DispatchInterface& Interface() const = 0;

    // Runs `member` with arguments already checked against its signature (plain values, see
    // DispatchValues.h) and answers the values of its answer signature.
    virtual QVariantList Call(const DispatchMember& member, const QVariantList& args) = 0;

    // Where the object is exported; null until AutomationServer::Export.
    const ObjectRef& Ref() const { return m_ref; }

private:
    friend class AutomationServer;
    ObjectRef m_ref;
};

} // namespace automation
