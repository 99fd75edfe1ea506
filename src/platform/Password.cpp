/*
 * Makes new password hashes and checks typed passwords against either stored form. verify() goes
 * by the prefix: a value that carries it reaches verifyHash, which derives the hash again from the
 * salt and count in the value, and any other reaches verifyLegacy, which decrypts the value and
 * compares the text. hash() and verifyHash share one iteration count: the first hashes with it,
 * the second measures a stored count against it to ask for a rehash.
 */
#include "platform/Password.h"
#include <QList>
#include <atomic>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace Password {
namespace {
// Applies to new hashes; verifyHash takes the salt at whatever length the stored value holds, so
// changing this leaves old rows valid.
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A stored count above this is taken as damage, not as a slow hash.
constexpr int kMaxIterations = 50000000;
// The closing "$" belongs to the prefix, so hash() appends the count directly after it.
const QByteArray kPrefix = QByteArrayLiteral("pbkdf2_sha256$");

// Atomic, so that one thread may set the count while another is hashing.
std::atomic<int> g_iterations{kDefaultIterations};

// Wipes a buffer before Qt frees it.
void wipe(QByteArray &b) {
    // A plain memset just before the buffer is freed could be optimised away; OPENSSL_cleanse is
    // not. data() detaches shared data, so b must be the sole owner or the other copy keeps its
    // text.
    if (!b.isEmpty()) OPENSSL_cleanse(b.data(), size_t(b.size()));
    b.clear();
}

// out must have room for outLen bytes. Its content counts only when this returns true.
bool pbkdf2(const QByteArray &pw, const QByteArray &salt, int iterations, unsigned char *out, int outLen) {
    return PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                             int(salt.size()), iterations, EVP_sha256(), outLen, out) == 1;
}

// The length test comes first, so the compare cannot read past the end of a. CRYPTO_memcmp takes
// the same time wherever the bytes differ.
bool equalBytes(const QByteArray &a, const unsigned char *b, qsizetype len) {
    return a.size() == len && CRYPTO_memcmp(a.constData(), b, size_t(len)) == 0;
}

bool verifyHash(const QString &typed, const QByteArray &stored, bool *weaker) {
    // Base64 has no "$", so a whole value gives exactly four parts. Empty parts are kept: a
    // missing salt still counts as a part and is refused after decoding.
    QList<QByteArray> parts = stored.split('$');
    if (parts.size() != 4) return false;
    bool ok = false;
    int iter = parts[1].toInt(&ok);
    if (!ok || iter < 1 || iter > kMaxIterations) return false;
    auto salt = QByteArray::fromBase64Encoding(parts[2], QByteArray::AbortOnBase64DecodingErrors);
    auto expected = QByteArray::fromBase64Encoding(parts[3], QByteArray::AbortOnBase64DecodingErrors);
    // The upper limit is the size of out below; the lower one keeps a truncated hash from matching
    // on a few bytes.
    if (!salt || !expected || salt.decoded.isEmpty() || expected.decoded.size() < 16 ||
        expected.decoded.size() > 64)
        return false;
    QByteArray pw = typed.toUtf8();
    unsigned char out[64];
    int len = int(expected.decoded.size());
    bool match = pbkdf2(pw, salt.decoded, iter, out, len) &&
                 CRYPTO_memcmp(out, expected.decoded.constData(), size_t(len)) == 0;
    OPENSSL_cleanse(out, sizeof out);
    wipe(pw);
    // Written on a match alone: with a stored count of 100000 and a current one of 600000 it
    // becomes true.
    if (match && weaker) *weaker = iter < iterations();
    return match;
}

// MySQL's AES_ENCRYPT(text, key): AES-128-ECB with PKCS#7 padding, the key
// being 16 zero bytes with the key string folded in by XOR.
bool verifyLegacy(const QString &typed, const QByteArray &stored, const QString &userId) {
    // PKCS#7 always adds 1 to 16 bytes, so a real value is a non-empty multiple of 16.
    if (stored.isEmpty() || stored.size() % 16 != 0) return false;
    unsigned char key[16] = {};
    QByteArray id = userId.toUtf8();
    // The index wraps: in an id of 18 bytes, the last two are XORed into key[0] and key[1].
    for (qsizetype i = 0; i < id.size(); ++i) key[i % 16] ^= static_cast<unsigned char>(id[i]);
    // One block more than the input, the room EVP_DecryptUpdate may need while padding is on.
    QByteArray plain(stored.size() + 16, '\0');
    int n1 = 0, n2 = 0;
    bool ok = false;
    if (EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new()) {
        // Update holds back the last block until Final has checked its padding. For 32 stored
        // bytes n1 is 16 and n2 is 0 to 15, hence the write at offset n1.
        ok = EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr) == 1 &&
             EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(plain.data()), &n1,
                               reinterpret_cast<const unsigned char *>(stored.constData()), int(stored.size())) == 1 &&
             EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(plain.data()) + n1, &n2) == 1;
        EVP_CIPHER_CTX_free(ctx);
    }
    OPENSSL_cleanse(key, sizeof key);
    bool match = false;
    if (ok) {
        const auto *p = reinterpret_cast<const unsigned char *>(plain.constData());
        qsizetype len = n1 + n2;
        QByteArray utf8 = typed.toUtf8();
        match = equalBytes(utf8, p, len);
        // The earlier program sent its texts in the workstation's single-byte
        // code page; the same characters in Latin-1 match such a row too.
        if (!match) {
            QByteArray latin1 = typed.toLatin1();
            // toLatin1 puts a substitute for characters it lacks, so the round trip must give the
            // typed text back; otherwise a different password could match. Plain ASCII is the same
            // in both encodings and is not compared twice.
            if (latin1 != utf8 && QString::fromLatin1(latin1) == typed) match = equalBytes(latin1, p, len);
            wipe(latin1);
        }
        wipe(utf8);
    }
    wipe(plain);
    return match;
}
}  // namespace

int iterations() { return g_iterations.load(); }

// Held within 1 to kMaxIterations, the range verifyHash accepts, so that hash() cannot write a
// count that is later refused.
void setIterations(int n) { g_iterations.store(n < 1 ? 1 : (n > kMaxIterations ? kMaxIterations : n)); }

bool isHash(const QByteArray &stored) { return stored.startsWith(kPrefix); }

QString hash(const QString &plain) {
    unsigned char salt[kSaltBytes];
    if (RAND_bytes(salt, kSaltBytes) != 1) throw std::runtime_error("no random bytes for a password salt");
    QByteArray saltBytes(reinterpret_cast<const char *>(salt), kSaltBytes);
    // Read once, so that the count written into the result is the one used, even if setIterations
    // runs meanwhile.
    int iter = iterations();
    QByteArray pw = plain.toUtf8();
    unsigned char out[kHashBytes];
    bool ok = pbkdf2(pw, saltBytes, iter, out, kHashBytes);
    wipe(pw);
    if (!ok) {
        OPENSSL_cleanse(out, sizeof out);
        throw std::runtime_error("password hashing failed");
    }
    QByteArray r = kPrefix + QByteArray::number(iter) + '$' + saltBytes.toBase64() + '$' +
                   QByteArray(reinterpret_cast<const char *>(out), kHashBytes).toBase64();
    OPENSSL_cleanse(out, sizeof out);
    return QString::fromLatin1(r);
}

bool verify(const QString &typed, const QByteArray &stored, const QString &storedUserId, bool *needsRehash) {
    // Cleared first, so a failed match leaves false whatever the caller had there.
    if (needsRehash) *needsRehash = false;
    if (isHash(stored)) return verifyHash(typed, stored, needsRehash);
    bool match = verifyLegacy(typed, stored, storedUserId);
    if (match && needsRehash) *needsRehash = true;
    return match;
}

}  // namespace Password
