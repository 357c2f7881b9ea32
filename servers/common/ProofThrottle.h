// Slows down whoever fails the node proof: after each failure a peer (a Unix user, or an address) waits
// twice as long as before, up to a minute, before its next proof is even looked at. Guessing the credential
// online then takes longer than anyone has; a client that proves itself at the first try never waits.
#pragma once

#include <QString>
#include <chrono>
#include <map>

class ProofThrottle
{
public:
    using Clock = std::chrono::steady_clock;

    // How long the peer's next proof must wait (zero when it may be checked now).
    std::chrono::milliseconds Wait(const QString& peer) const;
    void Failed(const QString& peer);
    void Succeeded(const QString& peer);

private:
    struct Record
    {
        int failures = 0;
        Clock::time_point until;
    };
    void forgetOld();

    std::map<QString, Record> m_records;
};
