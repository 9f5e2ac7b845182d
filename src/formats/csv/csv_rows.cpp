// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/csv/csv_rows.h"

#include "formats/csv/csv_encoding.h"
#include "io/comma_text.h"
#include "io/sjis.h"
#include "io/text_file.h"

#include <deque>
#include <vector>

namespace kurovane {
namespace {

// One line of the file after conversion; replaced is the flag set by the conversion to Shift_JIS.
struct PhysicalLine {
    std::string text; // Shift_JIS
    bool replaced = false;
};

// Joins physical lines into records. The file is gone through twice: first to settle the encoding,
// then line by line.
class CsvRows : public SheetRowSource {
public:
    explicit CsvRows(const std::string& path)
        : scan_(ScanCsvFile(path)), reader_(path), file_(std::make_shared<const std::string>(path))
    {
        utf8_ = scan_.Result() == CsvEncoding::Utf8;
        skipMark_ = scan_.HasByteOrderMark();
    }

    bool Next(SheetRow& row) override
    {
        PhysicalLine& first = record_;
        if (!Physical(first))
            return false;
        QuoteScan scan(',', '"');
        // A line without a quote leaves none open; most lines have none, and finding that is far
        // cheaper than following the fields.
        if (first.text.find('"') != std::string::npos)
            scan.Feed(first.text);
        std::vector<PhysicalLine> ahead;
        size_t bytes = first.text.size();
        // Both limits are tested before a line is read, so the last line taken may carry the total
        // past the byte limit.
        while (scan.InsideQuotes() && ahead.size() < kMaxFieldLines && bytes <= kMaxFieldBytes) {
            PhysicalLine next;
            if (!Physical(next))
                break;
            // The line break is part of the quoted text, so the scan sees it just as the joined
            // record will hold it.
            scan.Feed("\n");
            scan.Feed(next.text);
            bytes += next.text.size() + 1;
            ahead.push_back(std::move(next));
        }
        // The lines go to the front of the queue, because any still waiting there come later in
        // the file. They are already converted and must not pass through the conversion again.
        if (scan.InsideQuotes()) {
            // The quote never closes: the line stands as it is, and the lines read ahead follow.
            pending_.insert(pending_.begin(), std::make_move_iterator(ahead.begin()), std::make_move_iterator(ahead.end()));
            ahead.clear();
        }
        row.replaced = first.replaced;
        for (const PhysicalLine& part : ahead) {
            first.text += '\n';
            first.text += part.text;
            row.replaced = row.replaced || part.replaced;
        }
        SplitCommaText(first.text, ',', '"', row.fields);
        // Rows share one path string; the pointer is assigned only when the caller's row does not
        // hold it yet.
        if (row.origin.file != file_)
            row.origin.file = file_;
        // Counts records, not physical lines: after a first record spanning three lines, the next
        // is number 2.
        row.origin.line = ++records_;
        return true;
    }

private:
    bool Physical(PhysicalLine& line)
    {
        if (!pending_.empty()) {
            line = std::move(pending_.front());
            pending_.pop_front();
            return true;
        }
        if (!reader_.ReadLine(raw_))
            return false;
        // The mark's three bytes are at the front of the first line only, and must go before they
        // become part of the first field.
        if (skipMark_) {
            raw_.erase(0, 3);
            skipMark_ = false;
        }
        line.replaced = false;
        line.text = utf8_ ? Utf8ToSjis(raw_, line.replaced) : raw_;
        return true;
    }

    CsvEncodingScan scan_;
    LineReader reader_;
    bool utf8_ = false;
    bool skipMark_ = false;
    std::string raw_;
    // Lines read ahead for a quote that never closed, in file order.
    std::deque<PhysicalLine> pending_;
    PhysicalLine record_; // kept from record to record for its storage
    std::shared_ptr<const std::string> file_;
    int64_t records_ = 0;
};

} // namespace

std::unique_ptr<SheetRowSource> OpenCsvRows(const std::string& path)
{
    return std::make_unique<CsvRows>(path);
}

} // namespace kurovane
