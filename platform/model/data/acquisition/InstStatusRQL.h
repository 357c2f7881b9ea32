// The status record of one instrument as a bar shows it: a fixed list of readings, each unset
// (-50000.0) until a status of the instrument fills it. The mass spectrometer's bar keeps one for
// type 19; a state the system cannot report in blanks every field rather than keep stale values.
#pragma once

#include "NamedValue.h"

struct InstStatus;

class InstStatusRQL
{
public:
    static constexpr int kMassSpecType = 19;

    explicit InstStatusRQL(int instType = kMassSpecType);

    int InstType() const { return m_instType; }
    // The fields with their labels, formats and values.
    const NamedValues& Fields() const { return m_fields; }
    // Every field unset.
    void SetNull();
    // Every field from the instrument's reading of the same key; a reading it lacks leaves the field unset.
    void Assign(const InstStatus& status);

private:
    int m_instType;
    NamedValues m_fields;
};
