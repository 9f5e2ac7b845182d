// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/arguments.h"
#include "cli/cli_verbs.h"
#include "cli/commands.h"
#include "cli/escaped_text.h"
#include "cli/standard_output.h"
#include "io/errors.h"
#include "io/sjis.h"
#include "formats/xls/xbiff.h"
#include "model/messages.h"

#include <charconv>
#include <cstdio>

namespace kurovane {
namespace {

// A text ends at a NUL, as printed C text does.
void AppendEscaped(const std::string& sjis, std::string& out)
{
    out.append(EscapedText(sjis).c_str());
}

template <typename Number>
void AppendNumber(Number value, std::string& out)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Lines are gathered and written in large blocks: most of a book's time would otherwise go to
// formatting and writing each line on its own.
class Output {
public:
    ~Output() { Flush(); }
    std::string& Line() { return text_; }
    // False once standard output has failed: the book need not be read further.
    bool EndLine()
    {
        text_ += '\n';
        return text_.size() < (1u << 16) || Flush();
    }
    bool Flush()
    {
        const bool written = WriteOut(text_);
        text_.clear();
        return written;
    }

private:
    std::string text_;
};

} // namespace

int RunCellsCommand(const std::vector<std::string>& args)
{
    const Arguments parsed(args, *FindCliVerb("cells"));
    if (parsed.Positional().size() != 1)
        throw UsageError(MessageUtf8(msg::kCliCellsNeedsBook));

    Output output;
    std::string& line = output.Line();
    TXBiff book;
    book.OnReadCell = [&](TXBiff&, int sheetNo, int row, int col, const uint8_t* rgbAttr, const std::string& data, bool& cancel) {
        const uint32_t attr = rgbAttr[0] | rgbAttr[1] << 8 | rgbAttr[2] << 16 | static_cast<uint32_t>(rgbAttr[3]) << 24;
        line += "cell\t";
        for (const int number : {sheetNo, row, col}) {
            AppendNumber(number, line);
            line += '\t';
        }
        AppendNumber(attr, line);
        line += '\t';
        AppendEscaped(data, line);
        cancel = !output.EndLine();
    };
    book.OnReadColW = [&](TXBiff&, int sheetNo, int col, int width) {
        line += "colw";
        for (const int number : {sheetNo, col, width}) {
            line += '\t';
            AppendNumber(number, line);
        }
        output.EndLine();
    };
    book.OnReadSheetName = [&](TXBiff&, const std::string& name) {
        line += "sheet\t";
        AppendEscaped(name, line);
        output.EndLine();
    };
    try {
        book.ReadBook(parsed.Positional()[0]);
    } catch (const Failure& failure) {
        output.Flush();
        FlushOut();
        std::fprintf(stderr, "%s\n", SjisToUtf8(failure.what()).c_str());
        return 1;
    }
    return 0;
}

} // namespace kurovane
