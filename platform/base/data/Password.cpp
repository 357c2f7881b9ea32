/*
 * Keeps a password XORed with a random pad and turns it into hashes, keys and login verifiers
 * through libsodium. Set and Append mask the characters, and reveal undoes that into a buffer its
 * caller provides; Hash, Verify, DeriveKey and ScramVerifier unmask into a stack buffer that a
 * Scrub wipes on return. One pad serves the whole process, so copies and comparisons work on the
 * masked bytes directly.
 */
#include <atomic>
#include <base/data/Password.h>
#include <base/data/SqlStatus.h>
#include <cstring>
#include <sodium.h>

namespace {

// A random pad for the process: a password never sits in memory as plain text between uses.
const unsigned char* pad()
{
    // The first call fills the pad, and C++ runs this initialiser once even when threads race for
    // it. sodium_init must come before randombytes_buf. The pad must not change afterwards, or
    // passwords already masked could no longer be read.
    static std::array<unsigned char, Password::kMaxLength + 1> bytes = [] {
        std::array<unsigned char, Password::kMaxLength + 1> b{};
        if (sodium_init() < 0)
            std::abort();
        randombytes_buf(b.data(), b.size());
        return b;
    }();
    return bytes.data();
}

std::atomic<int> g_limits{int(Password::HashLimits::Interactive)};

// Wipes a stack buffer on every path out of the function that filled it.
struct Scrub
{
    char* data;
    size_t size;
    ~Scrub() { sodium_memzero(data, size); }
};

// HMAC-SHA-256 with a key of any length.
void hmac(const void* key, size_t keyLength, const void* data, size_t dataLength, unsigned char* out)
{
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, static_cast<const unsigned char*>(key), keyLength);
    crypto_auth_hmacsha256_update(&state, static_cast<const unsigned char*>(data), dataLength);
    crypto_auth_hmacsha256_final(&state, out);
    sodium_memzero(&state, sizeof state);
}

QString base64(const void* data, size_t size)
{
    return QString::fromLatin1(QByteArray(static_cast<const char*>(data), qsizetype(size)).toBase64());
}

} // namespace

Password::Password(const Password& other) : m_masked(other.m_masked), m_length(other.m_length) {}

Password& Password::operator=(const Password& other)
{
    // On self-assignment Clear would wipe the source as well.
    if (this != &other) {
        Clear();
        m_masked = other.m_masked;
        m_length = other.m_length;
    }
    return *this;
}

bool Password::Set(std::string_view clearText)
{
    Clear();
    // The old password is gone by now, so a refused text leaves an empty one: 255 bytes fit, 256
    // do not.
    if (clearText.size() > kMaxLength)
        return false;
    const unsigned char* p = pad();
    for (size_t i = 0; i < clearText.size(); ++i)
        m_masked[i] = static_cast<unsigned char>(clearText[i]) ^ p[i];
    m_length = clearText.size();
    return true;
}

bool Password::Append(char ch)
{
    if (m_length >= kMaxLength)
        return false;
    m_masked[m_length] = static_cast<unsigned char>(ch) ^ pad()[m_length];
    ++m_length;
    return true;
}

void Password::Clear()
{
    sodium_memzero(m_masked.data(), m_masked.size());
    m_length = 0;
}

// XOR with the same pad byte restores each character. out must hold Length() + 1 bytes, at most
// 256, because a terminating zero follows the text.
size_t Password::reveal(char* out) const
{
    const unsigned char* p = pad();
    for (size_t i = 0; i < m_length; ++i)
        out[i] = static_cast<char>(m_masked[i] ^ p[i]);
    out[m_length] = 0;
    return m_length;
}

QByteArray Password::Reveal() const
{
    QByteArray out(qsizetype(m_length + 1), '\0');
    out.resize(qsizetype(reveal(out.data())));
    return out;
}

void Password::Wipe(QByteArray& clearText)
{
    // data() detaches an array that shares its bytes, and then only the new copy is wiped; the
    // caller must hold the sole reference to the clear text.
    sodium_memzero(clearText.data(), std::size_t(clearText.size()));
    clearText.clear();
}

void Password::SetHashLimits(HashLimits limits)
{
    g_limits.store(int(limits));
}

namespace {

void currentLimits(unsigned long long& ops, size_t& mem)
{
    ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    switch (Password::HashLimits(g_limits.load())) {
    case Password::HashLimits::Moderate:
        ops = crypto_pwhash_OPSLIMIT_MODERATE;
        mem = crypto_pwhash_MEMLIMIT_MODERATE;
        break;
    case Password::HashLimits::Minimum:
        ops = crypto_pwhash_OPSLIMIT_MIN;
        mem = crypto_pwhash_MEMLIMIT_MIN;
        break;
    case Password::HashLimits::Interactive:
        break;
    }
}

} // namespace

void Password::Cost(unsigned long long& opsLimit, size_t& memLimit)
{
    currentLimits(opsLimit, memLimit);
}

int Password::DeriveKey(const QByteArray& salt, unsigned long long opsLimit, size_t memLimit,
                        QByteArray& key) const
{
    // Zero for both means the current cost; zero for just one goes on to the range check and is
    // refused.
    if (opsLimit == 0 && memLimit == 0)
        currentLimits(opsLimit, memLimit);
    if (salt.size() != crypto_pwhash_SALTBYTES || opsLimit < crypto_pwhash_OPSLIMIT_MIN ||
        memLimit < crypto_pwhash_MEMLIMIT_MIN)
        return PASSWORD_HASH_FAILED;
    char clear[kMaxLength + 1];
    Scrub scrub{clear, sizeof clear};
    const size_t length = reveal(clear);
    key.resize(32);
    if (crypto_pwhash(reinterpret_cast<unsigned char*>(key.data()), std::size_t(key.size()), clear, length,
                      reinterpret_cast<const unsigned char*>(salt.constData()), opsLimit, memLimit,
                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        key.clear();
        return PASSWORD_HASH_FAILED;
    }
    return 0;
}

int Password::Hash(QString& out) const
{
    unsigned long long ops = 0;
    size_t mem = 0;
    currentLimits(ops, mem);
    char clear[kMaxLength + 1];
    Scrub scrub{clear, sizeof clear};
    const size_t length = reveal(clear);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, clear, length, ops, mem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return PASSWORD_HASH_FAILED;
    out = QString::fromLatin1(hash);
    return 0;
}

// The hash string carries its own salt and cost, so a hash made under another HashLimits setting
// still verifies.
bool Password::Verify(const QString& hash) const
{
    const QByteArray stored = hash.toLatin1();
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    char clear[kMaxLength + 1];
    Scrub scrub{clear, sizeof clear};
    const size_t length = reveal(clear);
    return crypto_pwhash_str_verify(stored.constData(), clear, length) == 0;
}

bool Password::Equals(const Password& other) const
{
    // The same pad masks both, so equal masked bytes mean equal text. sodium_memcmp takes the same
    // time wherever the bytes differ.
    return m_length == other.m_length && sodium_memcmp(m_masked.data(), other.m_masked.data(), m_length) == 0;
}

int Password::ScramVerifier(QString& out) const
{
    constexpr int kIterations = 4096; // what PostgreSQL itself uses
    constexpr size_t kBytes = crypto_auth_hmacsha256_BYTES;
    // The salt is drawn before the first call to reveal, so libsodium is initialised here rather
    // than through pad().
    if (sodium_init() < 0)
        return PASSWORD_HASH_FAILED;
    QByteArray salt(kKeySaltBytes, Qt::Uninitialized);
    randombytes_buf(salt.data(), size_t(salt.size()));
    char clear[kMaxLength + 1];
    Scrub scrubClear{clear, sizeof clear};
    const size_t length = reveal(clear);
    // PBKDF2-HMAC-SHA-256 of one block: the salted password.
    unsigned char salted[kBytes];
    unsigned char link[kBytes];
    unsigned char previous[kBytes];
    Scrub scrubSalted{reinterpret_cast<char*>(salted), sizeof salted};
    Scrub scrubLink{reinterpret_cast<char*>(link), sizeof link};
    Scrub scrubPrevious{reinterpret_cast<char*>(previous), sizeof previous};
    // The four bytes are the block number 1, highest byte first, which PBKDF2 appends to the salt.
    const QByteArray first = salt + QByteArray("\0\0\0\1", 4);
    hmac(clear, length, first.constData(), size_t(first.size()), link);
    std::memcpy(salted, link, kBytes);
    // The first link was made above, so this adds 4095 more, each the HMAC of the one before,
    // XORed into the result.
    for (int i = 1; i < kIterations; ++i) {
        std::memcpy(previous, link, kBytes);
        hmac(clear, length, previous, kBytes, link);
        for (size_t b = 0; b < kBytes; ++b)
            salted[b] ^= link[b];
    }
    // The verifier carries the hash of the client key, not the key itself, which would be enough
    // to log in. So clientKey is wiped, while the other two go into the output.
    unsigned char clientKey[kBytes];
    unsigned char storedKey[crypto_hash_sha256_BYTES];
    unsigned char serverKey[kBytes];
    Scrub scrubClientKey{reinterpret_cast<char*>(clientKey), sizeof clientKey};
    hmac(salted, kBytes, "Client Key", 10, clientKey);
    crypto_hash_sha256(storedKey, clientKey, kBytes);
    hmac(salted, kBytes, "Server Key", 10, serverKey);
    out = QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
              .arg(kIterations)
              .arg(QString::fromLatin1(salt.toBase64()), base64(storedKey, sizeof storedKey),
                   base64(serverKey, sizeof serverKey));
    return 0;
}
