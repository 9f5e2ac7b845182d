// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's standard output. The first write that fails is remembered and every later one
// skipped, so a command stops making lines no one receives: a full disk ends the command as a
// failure, while a reader that closed its end of a pipe (head) only wanted no more.
#pragma once

#include <string_view>

namespace kurovane {

// False once standard output has failed, by this write or an earlier one.
bool WriteOut(std::string_view bytes);
// Hands on what waits in the buffer, as before a message on stderr; false once failed.
bool FlushOut();

// The command's exit code once its output is flushed: when that output could not be written
// (other than to a closed pipe), 1 with the file error on stderr; otherwise code.
int EndOutput(int code);

} // namespace kurovane
