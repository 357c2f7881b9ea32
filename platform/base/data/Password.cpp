#include <atomic>
#include <base/data/Password.h>
#include <base/data/SqlStatus.h>
#include <sodium.h>

namespace {

// A random pad for the process: a password never sits in memory as plain text between uses.
const unsigned char* pad()
{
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

} // namespace

Password::Password(const Password& other) : m_masked(other.m_masked), m_length(other.m_length) {}

Password& Password::operator=(const Password& other)
{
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

size_t Password::reveal(char* out) const
{
    const unsigned char* p = pad();
    for (size_t i = 0; i < m_length; ++i)
        out[i] = static_cast<char>(m_masked[i] ^ p[i]);
    out[m_length] = 0;
    return m_length;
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
    return m_length == other.m_length && sodium_memcmp(m_masked.data(), other.m_masked.data(), m_length) == 0;
}
