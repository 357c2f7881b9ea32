/*
 * Looks up instruments and their readings in a status by linear search, where the first match
 * wins; names are compared exactly, including case.
 */
#include "SystemStatus.h"

#include <cstring>

double InstStatus::Value(const char* key, double fallback) const
{
    for (const auto& [name, v] : values)
        if (std::strcmp(name.GetString(), key) == 0)
            return v;
    return fallback;
}

const InstStatus* InstStatuses::GetStatus(int type) const
{
    // The number is ignored here, so the first of several instruments of one type answers. The
    // pointer holds only while the list is unchanged.
    for (const InstStatus& s : *this)
        if (s.type == type)
            return &s;
    return nullptr;
}

double SystemStatus::CurrentWavelength(int instType, int detectorChannel) const
{
    for (const InstStatus& s : instStatuses)
        if (s.type == instType && s.number == detectorChannel)
            return s.Value("wavelength");
    return -50000.0;
}
