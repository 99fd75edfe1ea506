/*
 * Shares one session through a weak pointer, without keeping it alive.
 */
#include "app/Sesi.h"

std::shared_ptr<Sesi> sesiProgram() {
    static std::weak_ptr<Sesi> current;
    std::shared_ptr<Sesi> s = current.lock();
    if (!s) {
        s = std::make_shared<Sesi>();
        current = s;
    }
    return s;
}
