// Enciphers a database password for the "password" key of configuration.ini.
// Reads the password from standard input (one line), prints the value. The
// pass phrase is the one the program uses (KOPERASI_PASSPHRASE).
#include "platform/Cipher.h"
#include "platform/Secrets.h"
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv) {
    if (argc > 1) {
        std::fprintf(stderr, "usage: printf '%%s' PASSWORD | %s\n"
                             "The pass phrase comes from KOPERASI_PASSPHRASE or the file of that name in\n"
                             "~/.config/koperasi/.\n", argv[0]);
        return 2;
    }
    QString error;
    auto phrase = Secrets::value(Secrets::PassPhraseKonfigurasi, &error);
    if (!phrase) {
        std::fprintf(stderr, "%s\n", error.isEmpty() ? "KOPERASI_PASSPHRASE is not set." : error.toLocal8Bit().constData());
        return 1;
    }
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::printf("%s\n", Cipher::encipher(*phrase, QByteArray::fromStdString(line)).toLatin1().constData());
    return 0;
}
