// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/standard_output.h"

#include "cli/console.h"
#include "commands/file_error.h"
#include "io/errors.h"
#include "model/messages.h"

#include <cerrno>
#include <cstdio>

namespace kurovane {
namespace {

int g_failure = 0; // the errno of the first failed write

bool Note(bool written)
{
    // Zero stands for no failure, so a failed write that set no errno is kept as EIO.
    if (!written && g_failure == 0)
        g_failure = errno != 0 ? errno : EIO;
    return g_failure == 0;
}

} // namespace

bool WriteOut(std::string_view bytes)
{
    if (g_failure != 0)
        return false;
    // Keeps a stale errno from being recorded as this write's cause.
    errno = 0;
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return Note(written == bytes.size() && !std::ferror(stdout));
}

bool FlushOut()
{
    if (g_failure != 0)
        return false;
    errno = 0;
    // Bytes WriteOut accepted may still sit in the buffer, so a full disk can first show here.
    return Note(std::fflush(stdout) == 0);
}

int EndOutput(int code)
{
    // Earlier failures count too: code 0 stays 0 after EPIPE but becomes 1 after ENOSPC.
    if (FlushOut() || g_failure == EPIPE)
        return code;
    PrintNotices({ErrorNotice(FileErrorText(FileErrorCode(g_failure)), Message(msg::kCliStandardOutputFailed))});
    return 1;
}

} // namespace kurovane
