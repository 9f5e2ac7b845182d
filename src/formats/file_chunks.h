// SPDX-License-Identifier: GPL-3.0-or-later
// A file's bytes a chunk at a time, for a reader whose memory stays flat however long the file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kurovane {

// Fills buffer with up to size bytes of input; 0 at its end. Raises what the file reader raises.
using ChunkReader = std::function<size_t(char* buffer, size_t size)>;

// The file's bytes in chunks; a FileError when it cannot be opened, is no regular file, or cannot
// be read.
ChunkReader FileChunks(const std::string& path);

} // namespace kurovane
