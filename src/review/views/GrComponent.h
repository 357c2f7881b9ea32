// The processing method's components over the chromatogram: each one's window as a bracket at the plot's
// bottom and a line at its expected time with its name, and which part of which component a click is on.
#pragma once

#include <model/data/Component.h>
#include <views/Grob.h>

class GrComponent : public Grob
{
public:
    // The components drawn, those of `channel` or of no channel of their own; not owned, they must
    // outlive the graphic.
    void SetComponents(const Components* components, const CString& channel);
    std::unique_ptr<Grob> Clone() const override { return std::make_unique<GrComponent>(*this); }
    void Draw(MDC& mdc, const DrawDef2D* def) override;
    // The first component shown, in list order, whose left window edge, right window edge or time line the
    // region touches.
    bool Picked(MDC& mdc, const DrawDef2D* def, PickRegion& region) override;

    // A component's window, half its width in minutes.
    static double HalfWidth(const Component& component);
    // Whether the component has a time to be drawn at.
    static bool HasTime(const Component& component);

    // With windows the windows are drawn and picked too; without, the time lines alone (the components a
    // peak is named for by dragging).
    bool windows = true;

    int pickedComponent = -1;
    bool timeLinePicked = false;
    bool windowPicked = false;

private:
    bool shown(const Component& component) const;

    const Components* m_components = nullptr;
    CString m_channel;
};
