// A result in the archive form that crosses to an automation client (the ReviewResultStored event): the
// result's own members, its peaks and its family, written with the model's stream operators. The option
// kWholeFamily packs the family members with the result; without it only the result itself is packed.
#pragma once

#include <QByteArray>

class Result;

namespace ResultArchive {

inline constexpr int kWholeFamily = 1024;

QByteArray ObjToVar(const Result& result, int options);

} // namespace ResultArchive
