// Hands each status poll of the run-samples document to every status bar of its frame, each bar shown
// as far as the system's capabilities allow.
#pragma once

class CDrummelinDoc;
class CMainFrame;

// The document's last status (none: every bar empties) to the flow, temperature, valves, time, solvent
// and mass-spectrometer bars.
void FanOutStatus(CMainFrame& frame, const CDrummelinDoc& doc);
