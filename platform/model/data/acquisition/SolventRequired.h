// How much solvent work needs: per solvent line (a pump) the amount from each of its reservoirs, in mL.
// The server estimates it for the running injection, the rest of the running set and the queue; the
// solvent bar adds the estimates up and charts them.
#pragma once

#include <framework/core/CString.h>
#include <vector>

struct SolventLine
{
    CString name;
    std::vector<CString> reservoirs; // labels, one per amount
    std::vector<double> amounts;     // mL
};

class SolventRequired : public std::vector<SolventLine>
{
public:
    static constexpr int kMaxReservoirs = 4;

    // Adds what a line pumping `flow` mL/min for `minutes` takes from each of its first `reservoirs`
    // reservoirs: flow x time x composition (percent). Nothing for a time or flow of 0 or less.
    void AddFlow(const CString& line, double flow, const double composition[kMaxReservoirs], int reservoirs,
                 double minutes);
    // Adds another estimate, line by line and reservoir by reservoir.
    void Merge(const SolventRequired& other);
    // The largest single amount (0 for an empty estimate).
    double GetHighestSolventAmount() const;

private:
    SolventLine& lineNamed(const CString& name);
    static void addAmount(SolventLine& line, const CString& reservoir, double amount);
};
