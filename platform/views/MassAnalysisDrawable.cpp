/*
 * Keeps a list of what each chromatogram graphic stands for beside the plot's own graphics, and
 * changes both together. A graphic is handed over through AddGrob, while m_traces keeps a plain
 * pointer with its kind and id, so an entry must not outlive its graphic. Adding or removing a
 * trace recomputes the default world; SetResult alone also calls SetWorld, which brings the view
 * back to that full range.
 */
#include "MassAnalysisDrawable.h"

#include "GrChrom.h"

#include <algorithm>

void MassAnalysisDrawable::SetResult(std::unique_ptr<GrChrom> result, quint32 resultChromId,
                                     std::vector<std::pair<std::unique_ptr<GrChrom>, quint32>> totals)
{
    DeleteAllGrobs();
    m_traces.clear();
    if (result != nullptr)
        m_traces.push_back({static_cast<GrChrom*>(AddGrob(result.release())), TraceKind::Result, resultChromId});
    // A null total is skipped, so m_traces may hold fewer totals than were passed; the id is
    // stored with its graphic, not found by position.
    for (auto& [graphic, id] : totals)
        if (graphic != nullptr)
            m_traces.push_back({static_cast<GrChrom*>(AddGrob(graphic.release())), TraceKind::Total, id});
    RecalcDefaultWorld();
    SetWorld(GetDefaultWorld());
    SetRedraw();
}

GrChrom* MassAnalysisDrawable::ResultGraphic() const
{
    for (const Trace& trace : m_traces)
        if (trace.kind == TraceKind::Result)
            return trace.graphic;
    return nullptr;
}

void MassAnalysisDrawable::SetSelectedPeak(int index)
{
    if (GrChrom* result = ResultGraphic()) {
        result->selectedPeak = index;
        SetRedraw();
    }
}

GrChrom* MassAnalysisDrawable::AddUserXIC(std::unique_ptr<GrChrom> graphic, quint32 chromId)
{
    // With 49 extracted traces one more is taken, with 50 it is refused; a refused graphic is
    // destroyed with its unique_ptr.
    if (graphic == nullptr || GetUserXICCount() >= kMaxUserTraces)
        return nullptr;
    auto* added = static_cast<GrChrom*>(AddGrob(graphic.release()));
    m_traces.push_back({added, TraceKind::Extracted, chromId});
    RecalcDefaultWorld();
    SetRedraw();
    return added;
}

bool MassAnalysisDrawable::HasUserXIC(const CString& description) const
{
    return std::any_of(m_traces.begin(), m_traces.end(), [&](const Trace& trace) {
        return trace.kind == TraceKind::Extracted && trace.graphic->GetTitle() == description;
    });
}

int MassAnalysisDrawable::count(TraceKind kind) const
{
    return int(std::count_if(m_traces.begin(), m_traces.end(), [kind](const Trace& t) { return t.kind == kind; }));
}

void MassAnalysisDrawable::removeTrace(GrChrom* graphic, TraceKind kind)
{
    // Pointer and kind must both match, so DeleteXIC cannot remove a total or the result, and an
    // unknown pointer changes nothing.
    const auto it = std::find_if(m_traces.begin(), m_traces.end(),
                                 [&](const Trace& t) { return t.graphic == graphic && t.kind == kind; });
    if (it == m_traces.end())
        return;
    m_traces.erase(it);
    DeleteGrob(graphic);
    RecalcDefaultWorld();
    SetRedraw();
}

void MassAnalysisDrawable::DeleteXIC(GrChrom* graphic)
{
    removeTrace(graphic, TraceKind::Extracted);
}

void MassAnalysisDrawable::RemoveTIC(GrChrom* graphic)
{
    removeTrace(graphic, TraceKind::Total);
}

void MassAnalysisDrawable::DeleteAllXIC()
{
    // The pointers are collected first, because DeleteXIC erases from m_traces and would
    // invalidate a loop running over it.
    std::vector<GrChrom*> extracted;
    for (const Trace& trace : m_traces)
        if (trace.kind == TraceKind::Extracted)
            extracted.push_back(trace.graphic);
    for (GrChrom* graphic : extracted)
        DeleteXIC(graphic);
}

const MassAnalysisDrawable::Trace* MassAnalysisDrawable::FindPickedChromGrob(const Grob* picked) const
{
    // Compares addresses only. The result points into m_traces, so it holds only until a trace is
    // added or removed; the same goes for TotalTraces.
    for (const Trace& trace : m_traces)
        if (trace.graphic == picked)
            return &trace;
    return nullptr;
}

std::vector<const MassAnalysisDrawable::Trace*> MassAnalysisDrawable::TotalTraces() const
{
    std::vector<const Trace*> totals;
    for (const Trace& trace : m_traces)
        if (trace.kind == TraceKind::Total)
            totals.push_back(&trace);
    return totals;
}
