// The status record of one instrument as a bar shows it: a fixed list of readings, each unset
// (-50000.0) until a status of the instrument fills it. The record declares its own fields, so a field
// table lists it a row per reading with each reading's own format. The mass spectrometer's bar keeps
// one for type 19; a state the system cannot report in blanks every field rather than keep stale values.
#pragma once

#include <array>
#include <base/data/FieldDefs.h>

struct InstStatus;

class InstStatusRQL
{
public:
    static constexpr int kMassSpecType = 19;
    static constexpr int kFieldCount = 6;

    explicit InstStatusRQL(int instType = kMassSpecType);

    int InstType() const { return m_instType; }
    // The readings' fields: labels, formats and places in Data(). Read-only, as a status is reported,
    // not entered.
    static const FieldDefs& GetFieldDefs();
    // The record the fields read and write.
    void* Data() { return m_values.data(); }
    double Value(int index) const { return m_values.at(std::size_t(index)); }
    // Every field unset.
    void SetNull();
    // Every field from the instrument's reading of the same key; a reading it lacks leaves the field unset.
    void Assign(const InstStatus& status);

private:
    int m_instType;
    std::array<double, kFieldCount> m_values{};
};
