#include "ReportAutomation.h"

#include "DocumentAdaptor.h"

namespace automation {

namespace {

class ReportAdaptor final : public DocumentAdaptor
{
public:
    explicit ReportAdaptor(ReportAutomation& d) : DocumentAdaptor(d, interfaces::Report), m_d(d) {}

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
            return {m_d.EditMethod(Text(a, 0))};
        case 3:
            return {m_d.PreviewReport(Long(a, 0), Ids(a, 1), Text(a, 2))};
        case 4:
            return {m_d.NewMethod()};
        default:
            return CallBase(m, a);
        }
    }

private:
    ReportAutomation& m_d;
};

} // namespace

std::unique_ptr<DispatchAdaptor> ReportAutomation::MakeAdaptor()
{
    return std::make_unique<ReportAdaptor>(*this);
}

} // namespace automation
