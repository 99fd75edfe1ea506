/*
 * Derives an AES-192 key and IV from a pass phrase and runs bytes through OpenSSL in 8-bit cipher
 * feedback, with Base64 as the text form. encipher and decipher both go through cfb8, which
 * differs between them only in its direction flag and derives the key anew on each call. Nothing
 * is kept between calls, so the same phrase and input give the same output.
 */
#include "platform/Cipher.h"
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <memory>

namespace {
struct Key {
    unsigned char key[24] = {0};
    unsigned char iv[16] = {0};
};

Key deriveKey(const QByteArray &passPhrase) {
    Key k;
    // SHA-1 fills 20 of the 24 bytes; the last 4 keep the zeros of the initializer.
    SHA1(reinterpret_cast<const unsigned char *>(passPhrase.constData()), size_t(passPhrase.size()), k.key);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    unsigned char zero[16] = {0};
    int len = 0;
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_192_ecb(), nullptr, k.key, nullptr);
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    EVP_EncryptUpdate(ctx.get(), k.iv, &len, zero, 16);
    return k;
}

QByteArray cfb8(const QByteArray &passPhrase, const QByteArray &in, bool encrypt) {
    Key k = deriveKey(passPhrase);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    QByteArray out(in.size() + 16, '\0');
    int len = 0, fin = 0;
    EVP_CipherInit_ex(ctx.get(), EVP_aes_192_cfb8(), nullptr, k.key, k.iv, encrypt ? 1 : 0);
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    EVP_CipherUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char *>(in.constData()), int(in.size()));
    EVP_CipherFinal_ex(ctx.get(), o + len, &fin);
    out.resize(len + fin);
    OPENSSL_cleanse(&k, sizeof k);
    return out;
}
}  // namespace

namespace Cipher {
std::optional<QByteArray> decipher(const QByteArray &passPhrase, const QString &base64) {
    QByteArray text = base64.trimmed().toLatin1();
    // Blank text is an empty result, not nullopt, which is kept for text that is not Base64.
    if (text.isEmpty()) return QByteArray();
    auto r = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!r) return std::nullopt;
    return cfb8(passPhrase, *r, false);
}

QString encipher(const QByteArray &passPhrase, const QByteArray &plain) {
    return QString::fromLatin1(cfb8(passPhrase, plain, true).toBase64());
}
}  // namespace Cipher
