#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A broken property is a finding like a crash: report it and abort, so
// libFuzzer keeps the input that broke it.
inline void require(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

inline std::string_view bytesOf(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The first cap bytes of an input. Every line a check splits, copies and
// compares costs microseconds under the sanitizers, and some references are
// quadratic: a target cuts its inputs where it still runs several thousand
// inputs a second (fuzz/README.md gives the rates).
inline std::string_view cappedBytesOf(const unsigned char* data, std::size_t size, std::size_t cap) {
    return bytesOf(data, size < cap ? size : cap);
}
