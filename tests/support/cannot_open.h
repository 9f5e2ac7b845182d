// SPDX-License-Identifier: GPL-3.0-or-later
// Whether reading a sheet fails with the window's "ファイルを開けません", and the cause it carries.
#pragma once

#include "commands/create/creation_command.h"
#include "io/errors.h"
#include "io/sjis.h"

#include <exception>
#include <string>

template <typename Read>
std::string FailureMessage(Read read)
{
    try {
        read();
    } catch (...) {
        return kurovane::SjisToUtf8(kurovane::CreationErrorText(std::current_exception()));
    }
    return "(no failure)";
}

#define EXPECT_CANNOT_OPEN(statement) EXPECT_EQ(FailureMessage([&] { statement; }), "ファイルを開けません")

// The cause the failure of read carries, its texts in UTF-8; empty when read does not fail.
template <typename Read>
kurovane::Cause FailureCause(Read read)
{
    try {
        read();
    } catch (const kurovane::Error& error) {
        kurovane::Cause cause = error.cause();
        cause.what = kurovane::SjisToUtf8(cause.what);
        return cause;
    }
    return {};
}
