// The viscometer's part of an instrument method as GPC processing reads it: which channel measures
// concentration, the one or two viscometer channels and how they combine into specific viscosity.
// It lives in the setup's parameter text (the viscometer editor's <Viscometer> element), so a setup of
// the viscometer type reads into this class and writes back from it.
#pragma once

#include <model/data/InstSetup.h>
#include <optional>

class InstSetupGPCV
{
public:
    static constexpr int kType = 35; // the viscometer detector's instrument type

    CString concentrationChannel;
    int modeA = 0;
    CString firstChannel;    // a single viscometer channel, or the bridge's differential pressure
    double timeOffset = 0.0; // minutes the viscometer sees the polymer after the concentration detector
    double firstFactor = 1.0;
    CString secondChannel; // the bridge's inlet pressure, or "" for a single channel
    double secondFactor = 1.0;
    int modeB = 0; // 1: the single channel is used as it is

    // The setup read as a viscometer's, or nothing for another type or unreadable parameters.
    static std::optional<InstSetupGPCV> From(const InstSetup& setup);
    // A setup of the viscometer type holding these settings.
    InstSetup ToSetup() const;
};
