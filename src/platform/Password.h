#pragma once
// User passwords as they are kept in tuser.Password.
//
// A new password is stored as a salted PBKDF2-HMAC-SHA256 hash, as ASCII:
//     pbkdf2_sha256$<iterations>$<salt, Base64>$<hash, Base64>
// (16 bytes of random salt, 32 bytes of hash, about 90 characters). Rows
// written by the earlier program hold MySQL's AES_ENCRYPT(password, userid)
// instead, a binary value; verify() still accepts those and tells the caller
// to store a new hash in their place.
//
// Read the column with QSqlQuery::value(i).toByteArray() (it is VARBINARY) and
// bind the result of hash() as text. The typed text is used as UTF-8. Every
// buffer that held the password or a key derived from it is wiped before it
// is released; callers clear their own copies (the edit box) when done.
#include <QByteArray>
#include <QString>

namespace Password {

// A new salted hash of the password, in the form above.
QString hash(const QString &plain);

// True when the typed password matches the stored value. storedUserId is the
// user id as stored in the row (the key of the earlier form; the lookup by id
// ignores case, the key does not). *needsRehash (when given) is set true when
// the password matched and the stored value should be replaced by a fresh
// hash(typed): the earlier reversible form, or fewer iterations than now.
// A malformed value never matches.
bool verify(const QString &typed, const QByteArray &stored, const QString &storedUserId,
            bool *needsRehash = nullptr);

// Whether the value is in the hash form (and not the earlier one).
bool isHash(const QByteArray &stored);

// The iteration count of new hashes: 600 000 (about 0.2 s on a workstation).
// Tests lower it with setIterations so that they stay fast; stored hashes
// keep their own count, so lowering it never breaks a stored password.
int iterations();
void setIterations(int n);
inline constexpr int kDefaultIterations = 600000;

}  // namespace Password
