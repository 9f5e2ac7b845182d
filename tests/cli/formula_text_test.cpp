// SPDX-License-Identifier: GPL-3.0-or-later
// Text from shared files must reach the sheet as text, never as a formula, and come back whole.
#include "run_cli.h"
#include "temp_dir.h"
#include "io/sjis.h"

#include <gtest/gtest.h>

namespace {

// Feeds the companion a shared POIX file whose name, note and address begin with =, - and @, then
// takes them through both directions. The export must put an apostrophe before each such text in
// the sheet, and creating from that same sheet must drop it again.
TEST(FormulaText, ExportGuardsItAndCreationRestoresIt)
{
    TempDir dir;
    const std::string poix = dir.Write("shared.poix", kurovane::Utf8ToSjis(
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n"
        "<poix version=\"2.0\"><format><datum>tokyo</datum></format>"
        "<poi><point><pos><lat>35,39,29.1</lat><lon>139,45,12.3</lon></pos></point>"
        "<name><nb>=1+1</nb></name><note>-10</note></poi>"
        "<address><address-text>@SUM(A1)</address-text></address></poix>\n"));
    CliResult result = RunCli({"export", "--poix", "--output", dir.Path("sheet.csv"), poix});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string sheet = kurovane::SjisToUtf8(dir.Read("sheet.csv"));
    // Only the shared texts get the apostrophe; the link column stays a real formula. The row puts
    // longitude first, so 139,45,12.3 becomes 139.45.12.300.
    EXPECT_NE(sheet.find("\r\n139.45.12.300,35.39.29.100,'=1+1,,,,,'@SUM(A1),'-10,,\"=HYPERLINK("),
              std::string::npos) << sheet;

    result = RunCli({"create", dir.Path("sheet.csv")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string created = kurovane::SjisToUtf8(dir.Read("navdatdr/poix/data001.poix"));
    // The note went in as a note element but comes back as comment, hence the different tag.
    for (const char* text : {"<nb>=1+1</nb>", "<address-text>@SUM(A1)</address-text>", "<comment>-10</comment>"})
        EXPECT_NE(created.find(text), std::string::npos) << text << "\n" << created;
}

} // namespace
