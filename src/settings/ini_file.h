// SPDX-License-Identifier: GPL-3.0-or-later
// Initialisation files (sections, key=value lines) as Shift_JIS bytes. Names are matched
// case-insensitively on ASCII letters only, so a double-byte character's trail byte is never
// folded. Every line the program does not change is kept as it was, line ends included.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kurovane {

// One file's text, parsed into lines. Lines before the first section belong to no section;
// the first of duplicate sections and the first of duplicate keys are the ones read and written.
class IniText {
public:
    explicit IniText(std::string_view bytes = {});

    // The value without blanks around it; nullopt when the section or key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Replaces the value in place, or adds the key at the end of its section, or adds the
    // section at the end of the text. Line breaks in the value become spaces.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes every section of that name with all its lines.
    void RemoveSection(std::string_view section);
    // Removes the key's line from the first section of that name, if it is there.
    void RemoveKey(std::string_view section, std::string_view key);

    std::string Bytes() const;

private:
    struct Line {
        std::string text; // without its line end
        std::string end;  // "\r\n", "\n", or empty for a last line without one
    };
    struct Range {
        size_t header;    // the section's own line
        size_t end;       // one past its last line
    };

    std::optional<Range> FindSection(std::string_view section) const;
    std::optional<size_t> FindKey(const Range& range, std::string_view key) const;

    std::vector<Line> lines_;
};

// True when the two names are equal, ASCII letters compared without case.
bool SameIniName(std::string_view a, std::string_view b);

// An accessor on one settings file. Nothing is held open: every read and write goes to the file
// on disk at that moment, so a hand edit counts at the next access.
class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    // The value as stored; nothing for a missing or unreadable file, section or key.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;
    // A missing or unreadable file, section or key gives the fallback.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Whole-number text; a value that is not one gives the fallback too.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
    bool HasKey(std::string_view section, std::string_view key) const;

    // Each write replaces the file as a whole (temporary file and rename), so a failure leaves
    // the old file intact; it throws FileError naming the settings file. Writes wait for each
    // other, in this program and others, so none is lost.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void EraseSection(std::string_view section);
    // Several changes read and written as one: the file is replaced once.
    void Update(const std::function<void(IniText&)>& change);

    const std::string& Path() const { return path_; }

private:
    std::optional<IniText> Load() const; // nullopt when the file exists but cannot be read
    // Replaces the file with the text when change returns true.
    void Change(const std::function<bool(IniText&)>& change);

    std::string path_;
};

} // namespace kurovane
