#include "SinkAutomation.h"

#include "DispatchAdaptor.h"
#include "DispatchValues.h"

#include <functional>

namespace automation {

namespace {

// A sink has one member; the adaptor hands its checked arguments to the object.
class SinkAdaptor final : public DispatchAdaptor
{
public:
    using Handler = std::function<void(const QVariantList&)>;
    SinkAdaptor(const DispatchInterface& iface, Handler handler)
        : m_interface(iface), m_handler(std::move(handler))
    {
    }

    const DispatchInterface& Interface() const override { return m_interface; }
    QVariantList Call(const DispatchMember&, const QVariantList& a) override
    {
        m_handler(a);
        return {};
    }

private:
    const DispatchInterface& m_interface;
    Handler m_handler;
};

} // namespace

std::unique_ptr<DispatchAdaptor> ProgressAutomation::MakeAdaptor()
{
    return std::make_unique<SinkAdaptor>(interfaces::Progress,
                                         [this](const QVariantList& a) { SetText(wire::ToText(a.at(0))); });
}

std::unique_ptr<DispatchAdaptor> IdSinkAutomation::MakeAdaptor()
{
    return std::make_unique<SinkAdaptor>(
        interfaces::IdSink, [this](const QVariantList& a) { SetIds(a.at(0).toInt(), wire::ToIds(a.at(1))); });
}

std::unique_ptr<DispatchAdaptor> ResultStoredSinkAutomation::MakeAdaptor()
{
    return std::make_unique<SinkAdaptor>(interfaces::ResultStoredSink, [this](const QVariantList& a) {
        FireReviewResultStoredEvent(wire::ToBytes(a.at(0)));
    });
}

} // namespace automation
