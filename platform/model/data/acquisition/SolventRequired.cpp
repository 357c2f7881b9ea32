/*
 * Builds up solvent amounts per line and reservoir. AddFlow and Merge both find or create the line
 * through lineNamed and then add through addAmount, so repeated names and labels sum up instead of
 * appearing twice.
 */
#include "SolventRequired.h"

#include <algorithm>

namespace {

constexpr const char* kReservoirLabels[SolventRequired::kMaxReservoirs] = {"A", "B", "C", "D"};

} // namespace

void SolventRequired::AddFlow(const CString& line, double flow, const double composition[kMaxReservoirs],
                              int reservoirs, double minutes)
{
    // Written as negated comparisons so that NaN is turned away too.
    if (!(flow > 0.0) || !(minutes > 0.0))
        return;
    SolventLine& target = lineNamed(line);
    // Keeps the index inside the label table: 0 counts as 1 reservoir, 7 as 4.
    const int count = std::clamp(reservoirs, 1, int(kMaxReservoirs));
    // 1.5 mL/min for 10 minutes at 40 percent adds 6 mL. A reservoir at 0 percent still gets an
    // entry, with 0 mL.
    for (int r = 0; r < count; ++r)
        addAmount(target, kReservoirLabels[r], flow * minutes * composition[r] / 100.0);
}

void SolventRequired::Merge(const SolventRequired& other)
{
    for (const SolventLine& line : other) {
        SolventLine& target = lineNamed(line.name);
        for (std::size_t r = 0; r < line.amounts.size() && r < line.reservoirs.size(); ++r)
            addAmount(target, line.reservoirs[r], line.amounts[r]);
    }
}

double SolventRequired::GetHighestSolventAmount() const
{
    double highest = 0.0;
    for (const SolventLine& line : *this)
        for (double amount : line.amounts)
            highest = std::max(highest, amount);
    return highest;
}

SolventLine& SolventRequired::lineNamed(const CString& name)
{
    const auto it = std::find_if(begin(), end(), [&](const SolventLine& l) { return l.name == name; });
    if (it != end())
        return *it;
    push_back({name, {}, {}});
    return back();
}

// Labels and amounts are parallel vectors, so a new reservoir must be pushed to both.
void SolventRequired::addAmount(SolventLine& line, const CString& reservoir, double amount)
{
    const auto it = std::find(line.reservoirs.begin(), line.reservoirs.end(), reservoir);
    if (it != line.reservoirs.end()) {
        line.amounts[std::size_t(it - line.reservoirs.begin())] += amount;
        return;
    }
    line.reservoirs.push_back(reservoir);
    line.amounts.push_back(amount);
}
