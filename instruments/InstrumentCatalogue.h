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
    const InstrumentType* FindByModel(const QString& model) const;
    const std::vector<InstrumentType>& Types() const { return m_types; }

    // The name simulated instruments carry in their configuration.
    static constexpr const char* kFakeInstrumentName = "Fake Instrument";

private:
    InstrumentCatalogue();
    std::vector<InstrumentType> m_types;
};
