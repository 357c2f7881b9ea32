// The update hints of the run-samples document: what each one means and what travels with it. The
// document sends them through NotifyViews to its views and to the run-samples frame. Views read a hint's
// value through `kHint.Read(lHint, pHint)`, never by a cast.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/windows/UpdateHint.h>

class CSampleTableRestrictions;
class DrummelinPrefs;
class FilteredMethods;
class InstMeth;
using InstMethDB = InstMeth;
class Method;
class SystemStatus;

namespace runhint {

// A status poll ended; the status before this poll, no object when there was none (the new one is the
// document's lastStatus).
inline constexpr UpdateHint<const SystemStatus*> kStatus{0x5690001};
// A system was connected.
inline constexpr UpdateHint<> kSystemConnected{0x5690012};
// The queue was read (the document's currentEntry holds the running entry).
inline constexpr UpdateHint<> kQueueRead{0x5690045};
// The run-samples frame's run preferences changed; the frame's preferences record.
inline constexpr UpdateHint<DrummelinPrefs*> kRunPreferences{0x5690056};
// Dual-tower mode, vial layout and plate layouts are to be applied again.
inline constexpr UpdateHint<> kLayouts{0x5690067};
// Method compatibility is to be reloaded (application activated, mode change checks).
inline constexpr UpdateHint<> kReloadCompatibility{28};
// The filtered instrument-method list changed; sent to the views only after a system is connected.
inline constexpr UpdateHint<FilteredMethods*> kFilteredMethods{0xDA010089};
// The application finished starting.
inline constexpr UpdateHint<> kApplicationStarted{0xDA0100F1};
// The sample-table restrictions changed.
inline constexpr UpdateHint<CSampleTableRestrictions*> kRestrictions{0xDA0100CD};
// The frame passes its state to the views.
inline constexpr UpdateHint<> kFrameToViews{0xDA0100F2};
// The sample table's title is to be made again.
inline constexpr UpdateHint<> kUpdateTitle{0xDA0100AB};

// ---- Forwarded from other documents through NotifyViews

// An instrument method was stored (Save), and stored under a new name (Save As).
inline constexpr UpdateHint<InstMethDB*> kInstrumentMethodStored{0xECEC0001};
inline constexpr UpdateHint<InstMethDB*> kInstrumentMethodStoredAs{0xECEC0002};
// A project table pasted sample-set lines.
inline constexpr UpdateHint<> kLinesPasted{0xEE020013};
// A project table removed a method.
inline constexpr UpdateHint<> kMethodRemoved{0xEE02026B};
// A method set was shown or saved elsewhere.
inline constexpr UpdateHint<Method*> kMethodSet{0xEE010067};
inline constexpr UpdateHint<Method*> kMethodSetSaved{0xEE0100EF};

// The object of kStatus.
using StatusHint = CHintPayload<const SystemStatus*>;

} // namespace runhint
