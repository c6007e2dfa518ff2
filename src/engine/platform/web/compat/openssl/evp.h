// The web build's <openssl/evp.h>: the game's one libcrypto call is a SHA-256 through EVP_Digest.
// OpenSSL's providers would bring every algorithm they know into the page, so the digest comes from
// nettle (built for WebAssembly from Debian's source by scripts/web/toolchain.sh) with the same result.
#pragma once
#include <nettle/sha2.h>

#include <cstddef>

#define EVP_MAX_MD_SIZE 64

struct evp_md_st {
    int digestSize;
};
using EVP_MD = evp_md_st;
using ENGINE = void;

inline const EVP_MD* EVP_sha256() {
    static constexpr EVP_MD md{SHA256_DIGEST_SIZE};
    return &md;
}

/// SHA-256 only (the only digest the stand-in knows); 1 on success, 0 for any other digest.
inline int EVP_Digest(const void* data, std::size_t count, unsigned char* md, unsigned int* size,
                      const EVP_MD* type, ENGINE* impl) {
    (void)impl;
    if (type != EVP_sha256()) return 0;
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, count, static_cast<const uint8_t*>(data));
    sha256_digest(&ctx, SHA256_DIGEST_SIZE, md);
    if (size) *size = SHA256_DIGEST_SIZE;
    return 1;
}
