#include "MethodEditorAutomation.h"

#include "DocumentAdaptor.h"

namespace automation {

namespace {

class MethodEditorAdaptor final : public DocumentAdaptor
{
public:
    MethodEditorAdaptor(MethodEditorAutomation& d, StandaloneEditorAutomation* standalone)
        : DocumentAdaptor(d, standalone ? interfaces::StandaloneEditor : interfaces::MethodEditor), m_d(d),
          m_standalone(standalone)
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
            return {m_d.EditMethod(Text(a, 0))};
        case 3:
            m_d.SelectSystem(Text(a, 0), Text(a, 1));
            return {};
        case 4:
            return {m_d.EditMethodById(Long(a, 0))};
        case 5:
            if (m_standalone) {
                m_standalone->FakeModal(Bool(a, 0));
                return {};
            }
            [[fallthrough]];
        default:
            return CallBase(m, a);
        }
    }

private:
    MethodEditorAutomation& m_d;
    StandaloneEditorAutomation* m_standalone;
};

} // namespace

std::unique_ptr<DispatchAdaptor> MethodEditorAutomation::MakeAdaptor()
{
    return std::make_unique<MethodEditorAdaptor>(*this, nullptr);
}

std::unique_ptr<DispatchAdaptor> StandaloneEditorAutomation::MakeAdaptor()
{
    return std::make_unique<MethodEditorAdaptor>(*this, this);
}

} // namespace automation
