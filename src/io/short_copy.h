// SPDX-License-Identifier: GPL-3.0-or-later
// Copying the short texts that output is composed of (tags, field values) without a call: a call
// into memcpy costs more than the few bytes it moves. Two fixed-size copies that may overlap
// cover any length up to 16, never touching a byte outside the source or the destination.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kurovane {

// Copies n bytes from in to out; returns out + n.
inline char* ShortCopy(char* out, const char* in, size_t n)
{
    if (n >= 8 && n <= 16) {
        uint64_t head = 0, tail = 0;
        std::memcpy(&head, in, 8);
        std::memcpy(&tail, in + n - 8, 8);
        std::memcpy(out, &head, 8);
        std::memcpy(out + n - 8, &tail, 8);
    } else if (n >= 4 && n < 8) {
        uint32_t head = 0, tail = 0;
        std::memcpy(&head, in, 4);
        std::memcpy(&tail, in + n - 4, 4);
        std::memcpy(out, &head, 4);
        std::memcpy(out + n - 4, &tail, 4);
    } else if (n > 0 && n < 4) {
        const char first = in[0], middle = in[n / 2], last = in[n - 1];
        out[0] = first;
        out[n / 2] = middle;
        out[n - 1] = last;
    } else if (n > 16) {
        std::memcpy(out, in, n);
    }
    return out + n;
}

} // namespace kurovane
