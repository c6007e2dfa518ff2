/*
 * Keeps a non-owning pointer to the installed haptics, with a do-nothing object as the fallback.
 */
#include "engine/platform/Haptics.h"

namespace engine {

namespace {
Haptics silent;
Haptics* installed = nullptr;
}  // namespace

Haptics& Haptics::Current() {
    return installed ? *installed : silent;
}

void Haptics::Install(Haptics* haptics) {
    installed = haptics;
}

}  // namespace engine
