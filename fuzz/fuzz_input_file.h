// SPDX-License-Identifier: GPL-3.0-or-later
// Readers that take a file name get the fuzz input through one scratch file per process.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

inline std::string WriteFuzzInput(const uint8_t* data, size_t size, const char* extension)
{
    const std::string path = "/tmp/kurovane-fuzz-" + std::to_string(getpid()) + extension;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}
