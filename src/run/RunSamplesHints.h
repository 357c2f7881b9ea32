// The update hints of the run-samples document: what each one means and what travels with it. Views
// read the hint object through the checked accessors below, never by a bare cast.
#pragma once

#include <cstdint>
#include <framework/core/CObject.h>

class SystemStatus;

namespace runhint {

// A status poll ended; the object is a StatusHint with the previous status (the new one is the
// document's lastStatus).
inline constexpr std::uint32_t kStatus = 0x5690001;
// A system was connected; no object.
inline constexpr std::uint32_t kSystemConnected = 0x5690012;
// The queue was read; no object (the document's currentEntry holds the running entry).
inline constexpr std::uint32_t kQueueRead = 0x5690045;
// The run-samples frame's run preferences changed; the object is the frame's preferences record.
inline constexpr std::uint32_t kRunPreferences = 0x5690056;
// Dual-tower mode, vial layout and plate layouts are to be applied again; no object.
inline constexpr std::uint32_t kLayouts = 0x5690067;
// Method compatibility is to be reloaded (application activated, mode change checks); no object.
inline constexpr std::uint32_t kReloadCompatibility = 28;
// The filtered instrument-method list changed; sent to the views only after a system is connected.
inline constexpr std::uint32_t kFilteredMethods = 0xDA010089;
inline constexpr std::uint32_t kApplicationStarted = 0xDA0100F1;
inline constexpr std::uint32_t kRestrictions = 0xDA0100CD;
inline constexpr std::uint32_t kFrameToViews = 0xDA0100F2;

// The object of kStatus: the status before this poll, or null when there was none.
class StatusHint : public CObject
{
    DECLARE_DYNAMIC(StatusHint)
public:
    explicit StatusHint(const SystemStatus* previous) : previous(previous) {}
    const SystemStatus* previous;
};

// The previous status carried by a kStatus hint; null for any other object.
inline const SystemStatus* PreviousStatus(CObject* hintObject)
{
    const StatusHint* hint = DYNAMIC_DOWNCAST(StatusHint, hintObject);
    return hint ? hint->previous : nullptr;
}

} // namespace runhint
