#pragma once
// Settings that never live in a committed or shared file: the pass phrase of
// the configuration password (PassPhraseKonfigurasi) and the account of the
// table repair (RepairUser). Each comes from the environment variable of its
// name, or else from the file of that name in
// ${XDG_CONFIG_HOME:-~/.config}/koperasi/, which only its owner may read.
#include <QByteArray>
#include <QString>
#include <optional>

namespace Secrets {
inline constexpr const char *PassPhraseKonfigurasi = "KOPERASI_PASSPHRASE";
inline constexpr const char *RepairUser = "KOPERASI_REPAIR_USER";

QString folder();
// The value, or nullopt when it is not set. A file that others can read is
// refused: *error then says so.
std::optional<QByteArray> value(const char *name, QString *error = nullptr);
}
