// A password typed by a user: the clear text lives only here, masked in memory, wiped when cleared or
// destroyed, and never logged or shown. Stored passwords are argon2id hashes (libsodium).
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <string_view>

class Password
{
public:
    static constexpr size_t kMaxLength = 255;

    Password() = default;
    explicit Password(std::string_view clearText) { Set(clearText); }
    Password(const Password& other);
    Password& operator=(const Password& other);
    ~Password() { Clear(); }

    // Texts longer than kMaxLength are refused (Set answers false and leaves the password empty).
    bool Set(std::string_view clearText);
    bool Append(char ch);
    void Clear();
    bool IsEmpty() const { return m_length == 0; }
    size_t Length() const { return m_length; }

    // Kept for callers that protect the password after each exchange: it is always kept masked.
    void Encrypt() {}

    // The cost of new hashes: Interactive for users, Minimum for tests.
    enum class HashLimits
    {
        Interactive,
        Moderate,
        Minimum
    };
    static void SetHashLimits(HashLimits limits);

    // A salted argon2id hash of the password; 0 or PASSWORD_HASH_FAILED.
    int Hash(QString& out) const;
    // Whether the password matches a stored hash.
    bool Verify(const QString& hash) const;
    // A 32-byte key derived from the password with argon2id on a 16-byte salt at the given cost (the cost
    // of new hashes when both are 0); 0 or PASSWORD_HASH_FAILED. A proof shown to a peer is made with it,
    // so the password never travels and a captured proof costs a guesser this much per guess.
    int DeriveKey(const QByteArray& salt, unsigned long long opsLimit, size_t memLimit,
                  QByteArray& key) const;
    static constexpr int kKeySaltBytes = 16;
    // What PostgreSQL keeps for a SCRAM-SHA-256 login with this password, on a fresh salt, so that the
    // password itself never reaches the server; 0 or PASSWORD_HASH_FAILED. The password is used as typed,
    // which SASLprep leaves unchanged for every ASCII text.
    int ScramVerifier(QString& out) const;
    // The cost of new hashes and keys as SetHashLimits set it.
    static void Cost(unsigned long long& opsLimit, size_t& memLimit);
    bool Equals(const Password& other) const;
    // The clear text, for a library that takes nothing else (libpq's log-on as the user's own role); the
    // caller wipes it with Wipe as soon as the call returns.
    QByteArray Reveal() const;
    static void Wipe(QByteArray& clearText);

private:
    // Unmasks into `out` (which the caller wipes) and answers the length.
    size_t reveal(char* out) const;

    std::array<unsigned char, kMaxLength + 1> m_masked{};
    size_t m_length = 0;
};
