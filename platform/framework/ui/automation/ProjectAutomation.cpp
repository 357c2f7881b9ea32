#include "ProjectAutomation.h"

#include "DocumentAdaptor.h"

namespace automation {

namespace {

class ProjectAdaptor final : public DocumentAdaptor
{
public:
    explicit ProjectAdaptor(ProjectAutomation& d) : DocumentAdaptor(d, interfaces::Project), m_d(d) {}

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
            if (IsGet(m)) {
                return {wire::Text(m_d.GetSelModeButtonLabel())};
            }
            m_d.SetSelModeButtonLabel(Text(a, 0));
            return {};
        case 3:
            if (IsGet(m)) {
                return {m_d.GetDataSelMode()};
            }
            m_d.SetDataSelMode(Bool(a, 0));
            return {};
        case 4:
            return {m_d.SetView(Long(a, 0))};
        case 5:
            m_d.SetSinkInterface(Object(a, 0));
            return {};
        case 6:
            m_d.SetAction(Long(a, 0));
            return {};
        case 7:
            m_d.AbandonSinkInterface();
            return {};
        case 8: {
            IdList ids;
            const std::int32_t result = m_d.GetIds(ids, Long(a, 0));
            return {result, wire::Ids(ids)};
        }
        case 9:
            return {m_d.SetProjects(Text(a, 0))};
        default:
            return CallBase(m, a);
        }
    }

private:
    ProjectAutomation& m_d;
};

} // namespace

std::unique_ptr<DispatchAdaptor> ProjectAutomation::MakeAdaptor()
{
    return std::make_unique<ProjectAdaptor>(*this);
}

} // namespace automation
