// SPDX-License-Identifier: GPL-3.0-or-later
// Reading keys from a settings file against a plain reading of its rules: lines end at LF (a CR
// before it is no part of the line); a Shift_JIS lead byte takes the next byte of its line into one
// character, so "[", "]" and "=" are found among whole characters; a section line is "[", its name
// and "]" after optional blanks; a key line in a section is a name, "=" and the value, unless it
// starts with ";" (a comment) or "["; names and values go without blanks (bytes 0x01-0x20) around
// them; names are equal when they differ only in the case of ASCII letters that are characters of
// their own; the first section of a name and the first key of a name in it are the ones read.
// Every name the file holds is asked for, as written and with its letters' case swapped.
#include "settings/ini_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "differs from the reference: %s\n", what);
        std::abort();
    }
}

bool IsLead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

std::vector<std::string_view> Characters(std::string_view text)
{
    std::vector<std::string_view> characters;
    for (size_t i = 0; i < text.size();) {
        const size_t length = IsLead(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) >= 0x01 && static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Where the character c first stands in text (as a character of its own), or npos.
size_t Find(std::string_view text, char c)
{
    size_t at = 0;
    for (std::string_view character : Characters(text)) {
        if (character.size() == 1 && character[0] == c)
            return at;
        at += character.size();
    }
    return std::string_view::npos;
}

bool SameName(std::string_view a, std::string_view b)
{
    const auto upper = [](std::string_view character) {
        std::string text(character);
        if (text.size() == 1 && text[0] >= 'a' && text[0] <= 'z')
            text[0] = static_cast<char>(text[0] - 'a' + 'A');
        return text;
    };
    const std::vector<std::string_view> left = Characters(a), right = Characters(b);
    if (left.size() != right.size())
        return false;
    for (size_t i = 0; i < left.size(); ++i)
        if (upper(left[i]) != upper(right[i]))
            return false;
    return true;
}

struct Line {
    std::optional<std::string> section;         // a section line's name
    std::optional<std::string> key, value;      // a key line's name and value
};

Line Read(std::string_view text)
{
    Line line;
    const std::string_view trimmed = Trim(text);
    if (trimmed.starts_with("[")) {
        const size_t close = Find(trimmed, ']');
        if (close != std::string_view::npos)
            line.section = std::string(Trim(trimmed.substr(1, close - 1)));
        return line;
    }
    if (trimmed.starts_with(";"))
        return line;
    const size_t equals = Find(text, '=');
    if (equals == std::string_view::npos || Trim(text.substr(0, equals)).empty())
        return line;
    line.key = std::string(Trim(text.substr(0, equals)));
    line.value = std::string(Trim(text.substr(equals + 1)));
    return line;
}

std::vector<Line> Lines(std::string_view bytes)
{
    std::vector<Line> lines;
    while (!bytes.empty()) {
        const size_t lf = bytes.find('\n');
        std::string_view text = bytes.substr(0, lf);
        if (lf != std::string_view::npos && text.ends_with('\r'))
            text.remove_suffix(1);
        lines.push_back(Read(text));
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    }
    return lines;
}

std::optional<std::string> Value(const std::vector<Line>& lines, std::string_view section, std::string_view key)
{
    size_t at = 0;
    while (at < lines.size() && !(lines[at].section && SameName(*lines[at].section, section)))
        ++at;
    for (++at; at < lines.size() && !lines[at].section; ++at)
        if (lines[at].key && SameName(*lines[at].key, key))
            return lines[at].value;
    return std::nullopt;
}

std::string SwapCase(std::string text)
{
    for (char& c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            c = static_cast<char>(c ^ 0x20);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<Line> lines = Lines(bytes);
    const kurovane::IniText text(bytes);

    std::vector<std::string> sections, keys{"TYPE"};
    for (const Line& line : lines) {
        if (line.section && sections.size() < 8)
            sections.push_back(*line.section);
        if (line.key && keys.size() < 8)
            keys.push_back(*line.key);
    }
    sections.push_back("Navi");
    for (const std::string& section : sections) {
        for (const std::string& key : keys) {
            for (const std::string& s : {section, SwapCase(section)}) {
                for (const std::string& k : {key, SwapCase(key)}) {
                    Check(text.Value(s, k) == Value(lines, s, k), "a key's value");
                    Check(kurovane::SameIniName(k, key) == SameName(k, key), "names compared");
                }
            }
        }
    }
    return 0;
}
