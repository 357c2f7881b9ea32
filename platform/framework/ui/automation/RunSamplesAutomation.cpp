#include "RunSamplesAutomation.h"

#include "DocumentAdaptor.h"

namespace automation {

namespace {

class RunSamplesAdaptor final : public DocumentAdaptor
{
public:
    explicit RunSamplesAdaptor(RunSamplesAutomation& d) : DocumentAdaptor(d, interfaces::RunSamples), m_d(d)
    {
    }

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
            return {m_d.WantProgress(Object(a, 0))};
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
        case 1010:
            m_d.LoadValidationTest(Text(a, 0), Long(a, 1), Long(a, 2), Long(a, 3), Long(a, 4), Long(a, 5));
            return {};
        default:
            return CallBase(m, a);
        }
    }

private:
    RunSamplesAutomation& m_d;
};

} // namespace

std::unique_ptr<DispatchAdaptor> RunSamplesAutomation::MakeAdaptor()
{
    return std::make_unique<RunSamplesAdaptor>(*this);
}

} // namespace automation
