#pragma once
// The enciphered password of configuration.ini: AES-192 in 8-bit cipher
// feedback, key = SHA-1(pass phrase) zero-filled to 24 bytes, IV = the
// encryption of a zero block under that key, the result in Base64.
#include <QByteArray>
#include <QString>
#include <optional>

namespace Cipher {
// nullopt when the text is not Base64.
std::optional<QByteArray> decipher(const QByteArray &passPhrase, const QString &base64);
QString encipher(const QByteArray &passPhrase, const QByteArray &plain);
}
