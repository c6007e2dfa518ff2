#pragma once
// Secrets (SDK keys, ad unit ids, tokens) never appear in the clear in a log line, a JSON line or a
// dump: they are shown as their length and a short hash, enough to tell two values apart.
#include <cstdint>
#include <cstdio>
#include <string>

namespace reefbite::sdk {

/// "<unset>" for an empty text, otherwise "<set, N chars, #hhhhhh>" (FNV-1a, 24 bits).
inline std::string MaskSecret(const std::string& secret) {
    if (secret.empty()) return "<unset>";
    uint32_t h = 2166136261u;
    for (unsigned char c : secret) h = (h ^ c) * 16777619u;
    char buf[64];
    std::snprintf(buf, sizeof buf, "<set, %zu chars, #%06x>", secret.size(),
                  static_cast<unsigned>(h & 0xffffffu));
    return buf;
}

}  // namespace reefbite::sdk
