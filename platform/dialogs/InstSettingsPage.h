// The page of an instrument's sheet that edits the numbers of its settings (flows, volumes, wavelengths,
// temperatures, as its catalogue type's schema names them) and shows its detector channels. The
// settings stay the setup's parameter text: the page changes the values it shows and keeps the rest.
#pragma once

#include <base/ui/MPropertyPage.h>
#include <instruments/MethodSchema.h>
#include <vector>

class InstrumentType;
class InstSetups;

class InstSettingsPage : public MPropertyPage
{
    DECLARE_DYNAMIC(InstSettingsPage)
public:
    static constexpr int kMaxValues = 4;

    // The page edits the setup at `index` of `setups`, which outlive it.
    InstSettingsPage(const InstrumentType& type, InstSetups& setups, std::size_t index);
    ~InstSettingsPage() override;

    const std::vector<MethodSchema::Field>& Fields() const { return m_fields; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnValueChanged(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    // The limits of a value the catalogue knows; false when it knows none.
    bool limitsOf(const QString& field, double& low, double& high) const;

    const InstrumentType& m_type;
    InstSetups& m_setups;
    std::size_t m_index;
    std::vector<MethodSchema::Field> m_fields;
    bool m_loading = false;
};
