// SPDX-License-Identifier: GPL-3.0-or-later
// Whether reading a sheet fails with the window's "ファイルを開けません".
#pragma once

#include "commands/create/creation_command.h"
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
