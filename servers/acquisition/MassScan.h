// What a simulated mass detector records: full scans over its mass range at one value per nominal mass.
// Each component of the column model ionises into its mass spectrum (ColumnModel::Component::ions) in
// proportion to how much of it elutes at that moment, so every ion's trace is the component's peak.
#pragma once

#include "ColumnModel.h"

#include <QJsonObject>
#include <random>

namespace MassScan {

// The component's mass spectrum from its simulation-file object: "mass" the base peak's m/z,
// "fragments" [[m/z, relative intensity], ...]. A component without "mass" has its base peak at
// 150 + 40 x its index and no fragments. False with `error` set for a mass or intensity that is not
// positive.
bool ReadIons(const QJsonObject& component, std::size_t index, std::vector<std::pair<double, double>>& ions,
              QString* error);

// One scan at `minutes` over `massCount` nominal masses from `lowMass`: each component's ions times its
// elution there, plus the detector's noise (never below zero: counts), all times `scale`.
void Fill(const ColumnModel& model, const ColumnModel::Amounts& amounts, double volumeMicrolitres,
          double minutes, double lowMass, int massCount, double scale, std::mt19937_64& noise,
          std::normal_distribution<double>& gauss, double* scan);

} // namespace MassScan
