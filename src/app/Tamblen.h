// The connection between this computer's instrument bus and its local instrument server, and the names
// that make up this computer's own chromatographic system (the local system). It waits for the node to
// finish starting its bus, reads what the bus reports and filters it down to what a system may hold, and
// compares it with the stored local system. Every call blocks the main thread while it waits; progress
// and status go to the borrowed windows given to ConnectLocalServer.
#pragma once

#include <model/data/acquisition/ASUtil.h>
#include <resources/ResourceIds.h>

class CDrummelinDoc;
class CProgressCtrl;
class CWnd;

class Tamblen : public ASUtil
{
public:
    // The local system's name and the instrument server account it runs under; the name text the
    // simulated instruments carry. Code compares them, so they are constants, not translated texts.
    static constexpr const char* kLocalSystemName = "Local System";
    static constexpr const char* kAccount = "Tandrel";
    static constexpr const char* kSimulatedName = "Fake Instrument";
    // The admin-only machine setting that lets simulated (type 2) instruments into the local system.
    static constexpr const char* kAllowSimSetting = "Tandrel/AllowSim";

    Tamblen() = default;
    ~Tamblen() override;

    // Connects to this computer's server and waits (one-second polls, at most 180) for the node to report
    // its bus started, moving the progress bar up to `finalPosition`. 0 once connected; a node that never
    // got ready answers ACQ_NODE_NOT_READY and leaves the object unconnected, so a later call tries again.
    // After success a further call makes no server call.
    int ConnectLocalServer(CProgressCtrl* progress, CWnd* status, int finalPosition);
    bool IsLocalServerConnected() const { return m_connected; }

    // Reads the node's instruments and filters them; `copyTo` receives them before any restriction;
    // unless `keepAll`, only the instruments the stored local system has stay.
    void ReadBusConfiguration(NodeConfig& node, int before, int after, bool show, bool keepAll,
                              NodeConfig* copyTo = nullptr);
    // Keeps what a system may hold: at most two flagged type-1 and one flagged of types 3, 4, 9, 13, 29,
    // 32; types 1, 3, 4, 9, 13, 29, 32 (and 2 when simulation is allowed); no type-32 next to two type-1.
    void FilterInstruments(NodeConfig& node) const;
    void RestrictToStoredSystem(NodeConfig& node);
    // Moves the entries the bus did not mark (flag word 0) from `source` into `result` (emptied first).
    static InstConfigs& DropUnflagged(InstConfigs& result, InstConfigs& source);
    // Whether the bus (marked entries only) and the stored local system, read into `config`, differ.
    bool SystemChanged(NodeConfig& node, ChromSysConfig& config);
    static bool LocalSystemExists();
    // Makes sure the local system exists (through the configuration wizard) and connects the
    // run-samples document to it; when it cannot connect, offers the wizard once more. Always 0.
    int ConfigureLocalSystem();
    // Removes the local system from the instrument server and the database (asking first when
    // `confirm`), takes its instruments off the server and builds it again.
    void ResetLocalSystem(bool confirm);
    // Drops the run-samples document's instrument-server connection, client and system configuration,
    // then gives the server `pauseMs` to let go of them.
    static void ReleaseDocumentSystem(CDrummelinDoc& doc, std::uint32_t pauseMs);
    static bool HasForeignType32(const InstConfigs& instruments);
    static bool IsSimulationAllowed();

    void SetStatusText(kw::res::StringId id);
    void SetProgress(int position);

private:
    // The node's answer to the node-initialised question, polled with progress; 0 when ready.
    int waitForNode(int finalPosition);

    CProgressCtrl* m_progress = nullptr;
    CWnd* m_status = nullptr;
    bool m_connected = false;
};
