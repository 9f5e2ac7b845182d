#include "cli/arguments.h"
#include "cli/commands.h"
#include "text/errors.h"
#include "text/sjis.h"
#include "xbiff/xbiff.h"

#include <cstdio>

namespace kurovane {
namespace {

// UTF-8 with the characters that would break a tab-separated line written as escapes.
std::string Escaped(const std::string& sjis)
{
    std::string out;
    for (char c : SjisToUtf8(sjis)) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

int RunCellsCommand(const std::vector<std::string>& args)
{
    const Arguments parsed(args, {}, {});
    if (parsed.Positional().size() != 1)
        throw UsageError("cells にはブック (BOOK) を一つ指定してください");

    TXBiff book;
    book.OnReadCell = [](TXBiff&, int sheetNo, int row, int col, const uint8_t* rgbAttr, const std::string& data, bool&) {
        const uint32_t attr = rgbAttr[0] | rgbAttr[1] << 8 | rgbAttr[2] << 16 | static_cast<uint32_t>(rgbAttr[3]) << 24;
        std::printf("cell\t%d\t%d\t%d\t%u\t%s\n", sheetNo, row, col, attr, Escaped(data).c_str());
    };
    book.OnReadColW = [](TXBiff&, int sheetNo, int col, int width) {
        std::printf("colw\t%d\t%d\t%d\n", sheetNo, col, width);
    };
    book.OnReadSheetName = [](TXBiff&, const std::string& name) { std::printf("sheet\t%s\n", Escaped(name).c_str()); };
    try {
        book.ReadBook(parsed.Positional()[0]);
    } catch (const Failure& failure) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", SjisToUtf8(failure.what()).c_str());
        return 1;
    }
    return 0;
}

} // namespace kurovane
