// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting, joining and the quote scan against the plain reading of the comma-text rules in
// reference_comma_text.h, for each delimiter and quote the program uses. The first byte picks the
// pair; the rest is the text, and its 0xFF bytes cut it into the fields to join.
#include "reference_comma_text.h"
#include "io/comma_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "differs from the reference: %s\n", what);
        std::abort();
    }
}

struct Pair {
    char delimiter;
    std::optional<char> quote;
};
constexpr Pair kPairs[] = {{',', '"'}, {'\t', std::nullopt}, {'.', '"'}};

void CheckSplit(std::string_view text, const Pair& pair)
{
    const reference::Split expected = reference::SplitCommaText(text, pair.delimiter, pair.quote);
    Check(kurovane::SplitCommaText(text, pair.delimiter, pair.quote) == expected.fields, "split");

    kurovane::Fields reused{"left", "over"};
    kurovane::SplitCommaText(text, pair.delimiter, pair.quote, reused);
    Check(reused == expected.fields, "split into a list");

    kurovane::FieldViews views;
    views.fields.assign(3, "left over");
    kurovane::SplitCommaText(text, pair.delimiter, pair.quote, views);
    Check(views.fields.size() == expected.fields.size(), "split into views: count");
    for (size_t i = 0; i < views.fields.size(); ++i)
        Check(views.fields[i] == expected.fields[i], "split into views: a field");

    if (!pair.quote)
        return;
    // The scan follows the split: whole, a byte at a time, and in two pieces.
    kurovane::QuoteScan whole(pair.delimiter, *pair.quote);
    whole.Feed(text);
    Check(whole.InsideQuotes() == expected.quoteLeftOpen, "quote scan");
    kurovane::QuoteScan bytes(pair.delimiter, *pair.quote);
    for (size_t i = 0; i < text.size(); ++i) {
        bytes.Feed(text.substr(i, 1));
        // Every step of a short text (the reference splits each prefix anew).
        if (text.size() <= 256)
            Check(bytes.InsideQuotes() ==
                      reference::SplitCommaText(text.substr(0, i + 1), pair.delimiter, pair.quote).quoteLeftOpen,
                  "quote scan fed a byte at a time");
    }
    Check(bytes.InsideQuotes() == expected.quoteLeftOpen, "quote scan fed a byte at a time");
    const size_t cut = text.empty() ? 0 : text.size() / 2;
    kurovane::QuoteScan pieces(pair.delimiter, *pair.quote);
    pieces.Feed(text.substr(0, cut));
    pieces.Feed(text.substr(cut));
    Check(pieces.InsideQuotes() == expected.quoteLeftOpen, "quote scan fed in two pieces");
}

void CheckJoin(const kurovane::Fields& fields, char delimiter, char quote)
{
    const std::string expected = reference::JoinCommaText(fields, delimiter, quote);
    Check(kurovane::JoinCommaText(fields, delimiter, quote) == expected, "join");
    std::string appended = "before";
    kurovane::AppendJoinedCommaText(fields, delimiter, quote, appended);
    Check(appended == "before" + expected, "join appended");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const Pair& pair = kPairs[data[0] % 3];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckSplit(text, pair);

    kurovane::Fields fields(1);
    for (char c : text) {
        if (static_cast<unsigned char>(c) == 0xFF)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    if (pair.quote)
        CheckJoin(fields, pair.delimiter, *pair.quote);
    CheckJoin({}, ',', '"');
    return 0;
}
