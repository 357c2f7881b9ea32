// The traces of the mass-analysis window: the result's chromatogram with its peaks, the total traces of
// its data and the traces the user extracted, each a chromatogram graphic. The drawable knows what each
// graphic stands for (its kind and the id of its chromatogram), so that a pick can say which trace it hit.
#pragma once

#include "PlotDrawable2D.h"

#include <QtGlobal>
#include <memory>
#include <vector>

class GrChrom;

class MassAnalysisDrawable : public PlotDrawable2D
{
public:
    // The most extracted traces the plot takes.
    static constexpr int kMaxUserTraces = 50;

    enum class TraceKind
    {
        Result,    // the result's chromatogram, with its peaks
        Total,     // a total-ion trace of the data
        Extracted, // a trace the user extracted
    };
    struct Trace
    {
        GrChrom* graphic = nullptr;
        TraceKind kind = TraceKind::Result;
        quint32 chromId = 0;
    };

    // Shows the result's chromatogram (null: none) and the total traces, in place of everything shown
    // before, extracted traces included; nothing at all for a null result and no totals.
    void SetResult(std::unique_ptr<GrChrom> result, quint32 resultChromId,
                   std::vector<std::pair<std::unique_ptr<GrChrom>, quint32>> totals);
    void ShowNothing() { SetResult(nullptr, 0, {}); }
    // Marks the result's selected peak (-1: none).
    void SetSelectedPeak(int index);

    // Adds an extracted trace titled with its description; the drawable keeps it. Null once the plot
    // holds kMaxUserTraces of them.
    GrChrom* AddUserXIC(std::unique_ptr<GrChrom> graphic, quint32 chromId);
    int GetUserXICCount() const { return count(TraceKind::Extracted); }
    int GetXICCount() const { return count(TraceKind::Extracted); }
    // Whether an extracted trace carries exactly that description.
    bool HasUserXIC(const CString& description) const;
    void DeleteXIC(GrChrom* graphic);
    void DeleteAllXIC();
    void RemoveTIC(GrChrom* graphic);

    // The trace of a picked graphic, or null when it is none of the traces.
    const Trace* FindPickedChromGrob(const Grob* picked) const;
    // The total traces, in the order they were given.
    std::vector<const Trace*> TotalTraces() const;
    const std::vector<Trace>& Traces() const { return m_traces; }
    GrChrom* ResultGraphic() const;

private:
    int count(TraceKind kind) const;
    void removeTrace(GrChrom* graphic, TraceKind kind);

    std::vector<Trace> m_traces;
};
