#include "ReviewAutomation.h"

#include "DocumentAdaptor.h"

namespace automation {

namespace {

class ReviewAdaptor final : public DocumentAdaptor
{
public:
    explicit ReviewAdaptor(ReviewAutomation& d) : DocumentAdaptor(d, interfaces::Review), m_d(d) {}

    QVariantList Call(const DispatchMember& m, const QVariantList& a) override
    {
        switch (m.dispid) {
        case 1:
            if (IsGet(m)) {
                return {m_d.GetVisible()};
            }
            m_d.SetVisible(Bool(a, 0));
            return {};
        case 2:
            m_d.ReviewDataAsync(Short(a, 0), Ids(a, 1));
            return {};
        case 3:
            return {m_d.SetNotification(Object(a, 0))};
        case 4:
            return {m_d.ClearNotification()};
        case 1004:
            m_d.SelectSystem(Text(a, 0), Text(a, 1));
            return {};
        case 1005: {
            IdList ids;
            const std::int32_t result = m_d.GetIds(ids, Long(a, 0));
            return {result, wire::Ids(ids)};
        }
        case 1006:
            m_d.ReviewData(Short(a, 0), Ids(a, 1));
            return {};
        case 1007:
            m_d.PreviewReport(Short(a, 0), Ids(a, 1), Text(a, 2));
            return {};
        case 1008:
            m_d.SetView(Long(a, 0));
            return {};
        case 1009:
            return {m_d.IsReady()};
        default:
            return CallBase(m, a);
        }
    }

private:
    ReviewAutomation& m_d;
};

} // namespace

std::unique_ptr<DispatchAdaptor> ReviewAutomation::MakeAdaptor()
{
    return std::make_unique<ReviewAdaptor>(*this);
}

} // namespace automation
