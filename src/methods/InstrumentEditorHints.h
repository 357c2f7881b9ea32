// The update hints of the instrument-method editor document and its panes: what each one means and what
// travels with it. The processing pane shares the review's processing-method hints (ReviewHints.h).
// Views read a hint's value through `kHint.Read(lHint, pHint)`, never by a cast.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/windows/UpdateHint.h>

class InstMeth;
using InstMethDB = InstMeth;
class InstrumentEditorDoc;
class Method;

namespace instrumenthint {

// Load the instrument method of this name.
inline constexpr UpdateHint<CString> kEditMethod{0x0E2D4007};
// Make a new instrument method from the system configuration; the document when the program starts
// one, no object from automation.
inline constexpr UpdateHint<InstrumentEditorDoc*> kNewMethod{0x0E2D4008};
// Load the instrument method of this method set; the panes refill.
inline constexpr UpdateHint<Method*> kMethodSetChanged{0x0E2D4009};
// Load the instrument method of this database id.
inline constexpr UpdateHint<long> kEditMethodById{0x0E2D4013};
// The method-set view shows this set.
inline constexpr UpdateHint<Method*> kMethodSet{0xEE010067};
// The method-set pane is about to replace this set.
inline constexpr UpdateHint<Method*> kMethodSetReplacing{0xEE010089};
// The processing view shows this processing method (no object: none).
inline constexpr UpdateHint<Method*> kProcessingMethod{0xEDED0001};
// The processing view has no current method any more.
inline constexpr UpdateHint<> kNoProcessingMethod{0xEDED001F};
// The instrument method was stored; also sent to the run-samples document after Save.
inline constexpr UpdateHint<InstMethDB*> kMethodStored{0xECEC0001};
// The instrument method was stored under a new name (Save As), sent to the run-samples document.
inline constexpr UpdateHint<InstMethDB*> kMethodStoredAs{0xECEC0002};
// A project table removed an export method or a report method.
inline constexpr UpdateHint<> kExportMethodRemoved{0xEE020227};
inline constexpr UpdateHint<> kReportMethodRemoved{0xEE020215};

} // namespace instrumenthint
