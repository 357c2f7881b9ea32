// The catalogue of instrument types, built into the library (one data file per type), so every program
// reads the same definitions whatever folder it runs from.
#pragma once

#include <instruments/InstrumentType.h>
#include <vector>

class InstrumentCatalogue
{
public:
    static const InstrumentCatalogue& Instance();

    // The type, or null when the catalogue has none of that number.
    const InstrumentType* Find(int type) const;
    // The type of an instrument as its configuration gives it: of the proxy type, the entry of its model
    // (null for a model the catalogue does not know); of another type, the type's entry whatever the model.
    const InstrumentType* Find(int type, const QString& model) const;
    const InstrumentType* FindByModel(const QString& model) const;
    const std::vector<InstrumentType>& Types() const { return m_types; }

    // The name simulated instruments carry in their configuration.
    static constexpr const char* kFakeInstrumentName = "Fake Instrument";
    // Instruments driven through their own proxy: one type number, told apart by model.
    static constexpr int kProxyType = 100;

private:
    InstrumentCatalogue();
    std::vector<InstrumentType> m_types;
};
