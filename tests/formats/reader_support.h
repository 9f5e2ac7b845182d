// SPDX-License-Identifier: GPL-3.0-or-later
// Runs TXBiff on a file or on bytes and records its events as readable lines.
#pragma once

#include "io/errors.h"
#include "io/sjis.h"
#include "formats/xls/xbiff.h"
#include "xls_builder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace xls {

struct Events {
    std::vector<std::string> events;
    std::vector<int> progress;
    std::string failure; // the Failure's message in UTF-8, if ReadBook threw one
};

// Lines "cell SheetNo Row Col rgbAttr Data[ (replaced)]", "colw SheetNo Col Width", "sheet Name" (texts in UTF-8).
inline Events ReadEvents(const std::string& path,
                      std::function<bool(const std::string& data)> cancelAt = nullptr)
{
    Events run;
    kurovane::TXBiff book;
    book.OnProgress = [&](kurovane::TXBiff&, int progress) { run.progress.push_back(progress); };
    book.OnReadCell = [&](kurovane::TXBiff& sender, int sheet, int row, int col, const uint8_t* attr, const std::string& data,
                          bool& cancel) {
        const uint32_t value = attr[0] | attr[1] << 8 | attr[2] << 16 | static_cast<uint32_t>(attr[3]) << 24;
        run.events.push_back("cell " + std::to_string(sheet) + " " + std::to_string(row) + " " + std::to_string(col) +
                             " " + std::to_string(value) + " " + kurovane::SjisToUtf8(data) +
                             (sender.FDataReplaced ? " (replaced)" : ""));
        if (cancelAt && cancelAt(data))
            cancel = true;
    };
    book.OnReadColW = [&](kurovane::TXBiff&, int sheet, int col, int width) {
        run.events.push_back("colw " + std::to_string(sheet) + " " + std::to_string(col) + " " + std::to_string(width));
    };
    book.OnReadSheetName = [&](kurovane::TXBiff&, const std::string& name) {
        run.events.push_back("sheet " + kurovane::SjisToUtf8(name));
    };
    try {
        book.ReadBook(path);
    } catch (const kurovane::Failure& failure) {
        run.failure = kurovane::SjisToUtf8(failure.what());
    }
    return run;
}

// A file in the test's temporary folder, removed at the end of the test program.
inline std::string WriteTemp(const std::vector<uint8_t>& bytes)
{
    static int counter = 0;
    const auto dir = std::filesystem::temp_directory_path() / ("xbiff_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / ("book" + std::to_string(++counter) + ".xls");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path.string();
}

inline Events ReadBytes(const std::vector<uint8_t>& bytes, std::function<bool(const std::string&)> cancelAt = nullptr)
{
    return ReadEvents(WriteTemp(bytes), std::move(cancelAt));
}

// The same record stream inside a compound file's Workbook stream.
inline Events ReadStream(const std::vector<uint8_t>& records)
{
    return ReadBytes(CompoundFile().Stream(u"Workbook", records).Build());
}

inline std::string Sjis(const std::string& utf8) { return kurovane::Utf8ToSjis(utf8); }

// Record bodies of the cell records.
inline Bytes Number(unsigned row, unsigned col, double value)
{
    return Record(0x0203, Bytes().u16(row).u16(col).u16(15).f64(value));
}

inline Bytes Label8(unsigned row, unsigned col, const std::u16string& text)
{
    return Record(0x0204, Bytes().u16(row).u16(col).u16(15).u16(static_cast<unsigned>(text.size())).u8(1).utf16(text));
}

inline Bytes LabelSst(unsigned row, unsigned col, uint32_t index)
{
    return Record(0x00FD, Bytes().u16(row).u16(col).u16(15).u32(index));
}

} // namespace xls
