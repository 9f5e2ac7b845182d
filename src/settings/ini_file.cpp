// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_file.h"

#include "io/ascii.h"
#include "io/text_file.h"

#include "io/errors.h"
#include "io/file_change_lock.h"
#include "io/numbers.h"
#include "io/sjis.h"

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>

namespace kurovane {
namespace {

// The result is a view into the caller's text, so it lasts no longer than that text does.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// "[" and "]" are also trail bytes of double-byte characters ("ー" is 0x81 0x5B), so the search
// steps over whole characters.
size_t FindSingleByte(std::string_view text, char wanted, size_t from = 0)
{
    // In the bytes 81 5D 5D a search for "]" skips the pair and returns 2, not 1. A lead byte at
    // the very end has no partner and is compared like any other byte.
    for (size_t i = from; i < text.size(); ++i) {
        if (IsSjisLead(static_cast<unsigned char>(text[i])) && i + 1 < text.size())
            ++i;
        else if (text[i] == wanted)
            return i;
    }
    return std::string_view::npos;
}

// Gives the name between the brackets, trimmed, and ignores whatever follows the closing one. A
// line with no closing bracket is no header, so it does not end the section before it.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const size_t close = FindSingleByte(line, ']', 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// Comments, headers, lines without "=" and lines with nothing before it have no key. The view
// points into the line, so it must be copied before the line is changed.
std::optional<std::string_view> KeyName(std::string_view line)
{
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[')
        return std::nullopt;
    const size_t equals = FindSingleByte(line, '=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view key = Trim(line.substr(0, equals));
    if (key.empty())
        return std::nullopt;
    return key;
}

// The user's configuration folder may not exist before the first save; folders made for it are
// the user's own (0700), as the base directory rules ask. Existing ones stay as they are.
void CreateMissingFolders(const std::filesystem::path& folder)
{
    // Each prefix is made in turn, from the outermost folder inwards, because mkdir makes one
    // level at a time. For a folder that is already there the call just fails, and the loop goes
    // on.
    std::filesystem::path prefix;
    for (const std::filesystem::path& part : folder) {
        prefix /= part;
        ::mkdir(prefix.c_str(), 0700); // a folder that cannot be made shows as the write's failure
    }
}

} // namespace

// ASCII letters match in either case, but double-byte characters must match byte for byte. A trail
// byte may look like a letter: 83 41 and 83 61 are different characters that case folding would
// make equal.
bool SameIniName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (IsSjisLead(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
            ++i;
        } else if (AsciiUpper(a[i]) != AsciiUpper(b[i])) {
            return false;
        }
    }
    return true;
}

// Each line keeps its own line end, so Bytes gives back an unchanged file exactly. "a\r\nb"
// becomes "a" with CR LF and "b" with an empty end; a file ending in a line feed gets no extra
// empty line.
IniText::IniText(std::string_view bytes)
{
    while (!bytes.empty()) {
        const size_t lf = bytes.find('\n');
        if (lf == std::string_view::npos) {
            lines_.push_back({std::string(bytes), {}});
            break;
        }
        std::string_view text = bytes.substr(0, lf);
        std::string end = "\n";
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
            end = "\r\n";
        }
        lines_.push_back({std::string(text), std::move(end)});
        bytes.remove_prefix(lf + 1);
    }
}

// The first section of that name wins. The range runs from its header up to, but not including,
// the next header of any name: for [A], x=1, [B] it is 0 to 2.
std::optional<IniText::Range> IniText::FindSection(std::string_view section) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(lines_[i].text);
        if (!name || !SameIniName(*name, section))
            continue;
        size_t end = i + 1;
        while (end < lines_.size() && !SectionName(lines_[end].text))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> IniText::FindKey(const Range& range, std::string_view key) const
{
    for (size_t i = range.header + 1; i < range.end; ++i) {
        const auto name = KeyName(lines_[i].text);
        if (name && SameIniName(*name, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const
{
    const auto range = FindSection(section);
    if (!range)
        return std::nullopt;
    const auto line = FindKey(*range, key);
    if (!line)
        return std::nullopt;
    const std::string_view text = lines_[*line].text;
    // FindKey accepts only lines with "=", so the search cannot fail here. Only the first "="
    // divides: "a = b=c" gives "b=c", and "a=" gives an empty value rather than none.
    return std::string(Trim(text.substr(FindSingleByte(text, '=') + 1)));
}

void IniText::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    // A line break inside the value would start a new line, which the next load could take for
    // another key or a header, so each becomes a space.
    std::string oneLine(value);
    for (char& c : oneLine)
        if (c == '\r' || c == '\n')
            c = ' ';

    const auto range = FindSection(section);
    if (range) {
        if (const auto line = FindKey(*range, key)) {
            Line& target = lines_[*line];
            // The file's own spelling of the key is kept, without the blanks around it, and so is
            // the line's end: "  Key = 1" set to 2 becomes "Key=2". The name is copied out before
            // the text it points into is replaced.
            target.text = std::string(*KeyName(target.text)) + "=" + oneLine;
            return;
        }
    }
    std::vector<Line> added;
    size_t at = lines_.size();
    if (range) {
        // After the section's last line that holds anything, so blank lines stay between sections.
        at = range->header + 1;
        // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, this gives
        // 2, so the new key goes in before the blank line.
        for (size_t i = range->header + 1; i < range->end; ++i)
            if (!Trim(lines_[i].text).empty())
                at = i + 1;
    } else {
        added.push_back({"[" + std::string(section) + "]", "\r\n"});
    }
    added.push_back({std::string(key) + "=" + oneLine, "\r\n"});
    // The line before may be the file's last and lack a line end; without one the added text would
    // run on from it.
    if (at > 0 && lines_[at - 1].end.empty())
        lines_[at - 1].end = "\r\n";
    lines_.insert(lines_.begin() + static_cast<ptrdiff_t>(at), added.begin(), added.end());
}

// Repeats until no section of the name is left, since a second one would otherwise become the one
// that FindSection finds. Everything up to the next header goes with it, comments included.
void IniText::RemoveSection(std::string_view section)
{
    while (const auto range = FindSection(section))
        lines_.erase(lines_.begin() + static_cast<ptrdiff_t>(range->header),
                     lines_.begin() + static_cast<ptrdiff_t>(range->end));
}

void IniText::RemoveKey(std::string_view section, std::string_view key)
{
    if (const auto range = FindSection(section))
        if (const auto line = FindKey(*range, key))
            lines_.erase(lines_.begin() + static_cast<ptrdiff_t>(*line));
}

std::string IniText::Bytes() const
{
    std::string bytes;
    for (const Line& line : lines_) {
        bytes += line.text;
        bytes += line.end;
    }
    return bytes;
}

std::optional<IniText> IniFile::Load() const
{
    std::string bytes;
    // A file that does not exist counts as an empty one, so the first save can start from it. Any
    // other failure gives no text at all, with its cause left in errno.
    if (const int error = ReadWholeFile(path_, bytes)) {
        errno = error;
        return error == ENOENT ? std::optional<IniText>(IniText()) : std::nullopt;
    }
    return IniText(bytes);
}

// Read, changed and written under the file's lock: a write of another thread or program in the
// meantime is neither lost nor overwritten.
void IniFile::Change(const std::function<bool(IniText&)>& change)
{
    CreateMissingFolders(std::filesystem::path(path_).parent_path());
    const FileChangeLock lock(path_);
    auto text = Load();
    if (!text)
        ThrowFileError(path_); // writing over a file that could not be read would lose every line in it
    // A change that returns false leaves the file unwritten.
    if (change(*text))
        ReplaceWholeFile(path_, text->Bytes(), Durability::Synced);
}

// Loads the whole file afresh on each call. A file that cannot be read gives the same answer as a
// missing key, so the readers built on this return their fallback for both.
std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const
{
    const auto text = Load();
    return text ? text->Value(section, key) : std::nullopt;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    auto value = Read(section, key);
    return value ? std::move(*value) : std::string(fallback);
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const
{
    return Read(section, key).has_value();
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const
{
    const auto value = Read(section, key);
    return value ? WholeNumberOr(*value, fallback) : fallback;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const
{
    // Any whole number but 0 counts as true. The fallback goes through as 1 or 0, so it also
    // serves for text that is no number.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    Change([&](IniText& text) {
        text.SetValue(section, key, value);
        return true;
    });
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value)
{
    WriteString(section, key, DecimalText(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

// Lets a caller make several changes in one reading and one writing of the file, which is written
// even if the callback altered nothing.
void IniFile::Update(const std::function<void(IniText&)>& change)
{
    Change([&](IniText& text) {
        change(text);
        return true;
    });
}

void IniFile::EraseSection(std::string_view section)
{
    Change([&](IniText& text) {
        // Comparing the bytes before and after spares the file a rewrite when it has no such
        // section.
        const std::string before = text.Bytes();
        text.RemoveSection(section);
        return text.Bytes() != before;
    });
}

} // namespace kurovane
