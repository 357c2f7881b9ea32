// One client connection to the acquisition server: the requests of the instrument bus and of the system the
// client attached to. It remembers what the client attached to (its system, user and project, the user's
// proof, and its live-plot settings). A request that must ask the database (who its user is, whether a
// project opens) is answered once the database worker has, or after a time-out; nothing else waits for it.
#pragma once

#include "NodeSession.h"
#include "SignedActs.h"

#include <chrono>
#include <framework/core/CString.h>
#include <functional>
#include <model/data/acquisition/PlotSetting.h>
#include <model/data/acquisition/SampleSetQueueEntry.h>
#include <optional>
#include <utility>

class AcqServer;
class ProjectConnections;
class SimSystem;

class AcqSession : public NodeSession
{
public:
    AcqSession(AcqServer& server, std::unique_ptr<QIODevice> socket, AcqPeer peer);
    ~AcqSession() override;

protected:
    void Request(quint32 id, const QString& op, const QCborMap& args) override;
    void Proved(const QCborMap& hello) override;
    void Closing() override;

private:
    using Reply = std::function<void(int rc, const QCborMap& results)>;
    // A user check's outcome: ACQ_OK with the user's stored name, or the refusal.
    using Checked = std::pair<int, CString>;
    using Then = std::function<void(int rc, const CString& name)>;
    // What a user check gives when the database does not answer in time.
    static constexpr int kUnanswered = -1;

    // Answers through `reply`, now or once the database has answered.
    void dispatch(const QString& op, const QCborMap& args, const Reply& reply);
    int nodeRequest(const QString& op, const QCborMap& args, QCborMap& results, bool& handled);
    int systemRequest(SimSystem& system, const QString& op, const QCborMap& args, QCborMap& results);
    // The attached system as it is now; null when it is gone or off line.
    SimSystem* attachedSystem() const;

    // Requests that act for a laboratory user (AcqSessionActing.cpp): refused unless the user is one,
    // audited when done. False for another request.
    bool actingRequest(const QString& op, const QCborMap& args, const Reply& reply);
    // `signature`: the one given for the act, stored before it; the act is carried out only once it is.
    void act(SimSystem& system, const QString& op, const QCborMap& args, const CString& user,
             const std::optional<SysObjSignOff::Signature>& signature, const Reply& reply);
    void queue(SimSystem& system, const QString& op, SampleSetQueueEntry entry, const CString& user,
               const std::optional<SysObjSignOff::Signature>& signature, const Reply& reply);
    // Checks a signed act, stores its signature naming `target`, then performs it.
    void signedAct(SimSystem& system, const QString& op, const QCborMap& args, const CString& user,
                   const std::optional<SysObjSignOff::Signature>& signature, const ActTarget& target,
                   const Reply& reply);
    // Carries the act out, audited with the user when done.
    void perform(SimSystem& system, const QString& op, const QCborMap& args, const CString& user,
                 const Reply& reply);
    // The user the session acts for in `project`. When the database does not answer in time, a proof of the
    // same ticket for the same project a little earlier stands, so a run can be paused or stopped.
    void actingUser(const CString& project, const Then& then);
    // A refused acting request's code, with the project named when it cannot be opened.
    static int refuseUser(int rc, const CString& project, QCborMap& results);

    // Changes of the bus and of a system's configuration (AcqSessionChanges.cpp): made only for a laboratory
    // user entitled to configure systems, or for the server's own Unix account, and audited with it. False
    // for another request.
    bool busChange(const QString& op, const QCborMap& args, const Reply& reply);
    void changeBus(const QString& op, const QCborMap& args, const CString& who, const Reply& reply);
    bool systemChange(const QString& op, const QCborMap& args, const Reply& reply);
    // Who a change is made for: ACQ_OK with the name its audit record carries, else ACQ_USER_REFUSED.
    void configuringUser(const CString& user, const QString& ticket, const QByteArray& proof,
                         const Then& then);

    // Runs a user check on the database worker; `then` with its outcome, or with kUnanswered when the
    // database does not answer in time (a late outcome is dropped).
    void check(std::function<Checked(ProjectConnections&)> work, const Then& then);
    void detach();

    AcqServer& m_server;
    CString m_account;
    CString m_user;
    QString m_ticket; // the user's session ticket and its proof on this connection's nonce
    QByteArray m_userProof;
    QString m_system; // attached system, looked up on every request so a removed one answers 2929
    CString m_project;
    PlotSettings m_plots;
    bool m_hasPlots = false;
    // The last proof the database confirmed: of the ticket, for the project, the user's name, and when.
    struct Proof
    {
        QString ticket;
        CString project;
        CString name;
        std::chrono::steady_clock::time_point at;
    };
    std::optional<Proof> m_proved;
};
