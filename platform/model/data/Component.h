// A named component of a processing method: where its peak is expected and how it is quantitated.
// Reference and internal standard are named, not numbered, so that reordering the table keeps them.
#pragma once

#include <framework/core/CString.h>
#include <model/data/Criteria.h>
#include <model/data/DefaultValue.h>
#include <model/data/Peak.h>
#include <vector>

class CArchive;

struct Component
{
    enum Choice : int
    {
        kNearest, // the peak closest to the expected retention time
        kLargest, // the largest peak by area inside the window
    };
    // Which of a sample's figures the component's default values give: its amount or its concentration.
    enum AmountField : int
    {
        kAmount,
        kConcentration,
    };
    // How the component is quantitated (the choices of kQuantitationEnum).
    static constexpr int kQuantitationEnum = 1594;
    static constexpr int kDefaultQuantitation = 3;

    CString name;
    double retentionTime = 0.0;  // minutes
    double windowAbsolute = 0.0; // ± minutes
    double windowPercent = 0.0;  // ± percent of the retention time, added to the absolute window
    int choice = kNearest;
    CString referenceName;        // relative retention to this component, or ""
    CString internalStandardName; // quantitated against this component, or ""
    // The component whose calibration curve quantitates this one in place of its own, or "".
    CString curveReferenceName;
    bool useHeight = false;       // response is peak height instead of area
    // The injection's channel the component is measured on; "" for the channel the method processes.
    // A channel of its own gives the result a sub-result for that channel.
    CString channel;
    // What the component's peak must meet (its values' limits by field); a peak named after the
    // component carries them.
    Criteria criteria;
    int amountField = kAmount;
    int quantitation = kDefaultQuantitation;
    CString freeText; // the analyst's note on the component
    // The amounts expected when a sample gives none; the first is the one the wizard shows.
    DefaultValues defaultValues;
    // Measured on a channel of its own although no other component refers to it there.
    bool otherChannel = false;

    void Serialize(CArchive& ar);
    // The retention window's field (± minutes): its limits bound every window a method may keep.
    static const FieldDef& WindowFieldDef();
    // Each peak takes the criteria of the component it is named after; an unnamed peak, or one named
    // after no component of the list, has none.
    static void GiveCriteria(Peaks& peaks, const std::vector<Component>& components);

    bool operator==(const Component&) const = default;
};

using Components = std::vector<Component>;
