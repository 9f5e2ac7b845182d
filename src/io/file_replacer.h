// SPDX-License-Identifier: GPL-3.0-or-later
// Files written whole: a reader, or a run ended at any moment, sees the old file or the new one,
// never one cut short. A new file is written unnamed (O_TMPFILE) and linked under its name at the
// end; an existing one is linked under a temporary name beside it and renamed over it. Where the
// file system has no unnamed files (vfat, exfat: a sheet on a stick) each file is written under
// a temporary name instead. A link is followed, the old file's permissions kept, and a read-only
// file refused as writing would refuse it. Files are written on the caller's thread, in order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace kurovane {

enum class Durability {
    Renamed, // complete or absent after a crash of the program
    Synced,  // also after a crash of the system
};

class FileReplacer {
public:
    explicit FileReplacer(Durability durability) : durability_(durability) {}

    // Writes the file whole; a FileError naming path when any step fails, leaving the old file
    // (or none) in place.
    void Replace(const std::string& path, std::string_view bytes);

    // Writes every file under a temporary name, as where unnamed files are refused.
    void UseNamedFiles() { unnamedFiles_ = false; }

private:
    // False where unnamed files cannot be made or linked here: the file is then written named.
    // giveBack: the mode has bits the umask takes at the open, given back after it.
    bool WriteUnnamed(const std::string& path, const std::string& target, bool exists, mode_t mode, bool giveBack,
                      std::string_view bytes);
    void WriteNamed(const std::string& path, const std::string& target, mode_t mode, bool giveBack,
                    std::string_view bytes);
    // The bytes out to fd (and to the disk when Synced); false with errno set when that fails.
    bool WriteOut(int fd, std::string_view bytes) const;
    // Gives fd its name; false with errno set when that fails.
    bool Link(int fd, const std::string& name);
    // A name beside target that nothing has.
    std::string TemporaryName(const std::string& target);
    mode_t Umask();
    uid_t Owner(); // the user files are made for

    const Durability durability_;
    bool unnamedFiles_ = true;
    bool emptyPathLinks_ = true; // linkat(AT_EMPTY_PATH), not allowed everyone before Linux 6.10
    int umask_ = -1;             // read when first needed
    std::optional<uid_t> owner_; // read when first needed
    unsigned temporaryNumber_ = 0;
};

// One file written whole, as FileReplacer writes it.
void ReplaceWholeFile(const std::string& path, std::string_view bytes, Durability durability);

} // namespace kurovane
