// What a PDA method asks of the spectra: whether peak purity is computed, which spectral libraries its
// peaks are matched against (by name, in the order chosen) and the time range the spectral processing
// covers (minutes; unset ends take the whole run).
#pragma once

#include <QDataStream>
#include <base/data/FieldDef.h>
#include <base/data/FieldDefs.h>
#include <framework/core/CString.h>
#include <vector>

struct PdaSpectralParams
{
    int purity = 1; // 0 no, 1 yes
    std::vector<CString> libraries;
    double rangeStart = FieldDef::kUnsetDouble; // field 31409
    double rangeEnd = FieldDef::kUnsetDouble;   // field 31408

    static const FieldDefs& GetFieldDefs();

    bool operator==(const PdaSpectralParams&) const = default;
};

QDataStream& operator<<(QDataStream& out, const PdaSpectralParams& params);
// Carries its own format number, so a later program's block is refused and an older one still reads.
QDataStream& operator>>(QDataStream& in, PdaSpectralParams& params);
