// SPDX-License-Identifier: GPL-3.0-or-later
// What a run told, in UTF-8, for comparing: "error: …" and "report: …" in the order told, and the
// causes beside the errors apart.
#pragma once

#include "io/sjis.h"
#include "commands/notice.h"

#include <string>
#include <vector>

struct ToldTexts {
    std::vector<std::string> log, errors, reports, causes;

    ToldTexts() = default;
    explicit ToldTexts(const kurovane::Notices& notices) { Add(notices); }

    void Add(const kurovane::Notices& notices)
    {
        for (const kurovane::Notice& notice : notices) {
            const std::string text = kurovane::SjisToUtf8(notice.message);
            if (notice.kind == kurovane::Notice::Kind::Error) {
                errors.push_back(text);
                log.push_back("error: " + text);
                if (!notice.cause.empty())
                    causes.push_back(kurovane::SjisToUtf8(notice.cause));
            } else {
                reports.push_back(text);
                log.push_back("report: " + text);
            }
        }
    }
};
