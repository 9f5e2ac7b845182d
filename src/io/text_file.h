// SPDX-License-Identifier: GPL-3.0-or-later
// Shift_JIS text files as bytes: lines read up to LF or CR LF (a lone CR dropped, 0x1A ends the
// text, at most LineReader::kMaxLineLength bytes); lines written with CR LF and no byte-order mark.
// Only regular files are read: a device, FIFO or socket could block the open or never end.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kurovane {

// Opens a regular file for reading: its descriptor, or -1 with errno set (EISDIR for a folder,
// EACCES for any other file that is not a regular one, which is never opened).
int OpenRegularFile(const std::string& path);

// Reads the whole file into bytes (replaced, their storage kept); 0, or the errno of the failure.
int ReadWholeFile(const std::string& path, std::string& bytes);

enum class Durability {
    Renamed, // complete or absent after a crash of the program
    Synced,  // also after a crash of the system
};

// A hold on a file that was replaced: its space is given back when the hold closes, not at the
// rename. Freeing blocks waits for the disk where it discards them at once, so a caller
// replacing many files may close the holds on another thread.
class ReplacedFile {
public:
    ReplacedFile() = default;
    explicit ReplacedFile(int fd) : fd_(fd) {}
    ReplacedFile(ReplacedFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    ReplacedFile& operator=(ReplacedFile&& other) noexcept;
    ~ReplacedFile();

private:
    int fd_ = -1;
};

// A file written whole: into a file without a name, or a temporary file beside it, that is given
// its name or renamed over the old one at the end, so it is never seen cut short and an old file
// stays as it was until then. A link is followed, the old file's permissions kept, and a read-only
// file refused as writing would refuse it. Each step that fails is a FileError naming path; the
// temporary file is removed unless the rename was made.
class WholeFileWriter {
public:
    enum class Naming {
        Unnamed, // written through Descriptor() alone: no name until it is whole, where the file system allows
        Named,   // under TemporaryPath(), for a writer that opens files by name
    };
    // Makes the file to write.
    explicit WholeFileWriter(const std::string& path, Naming naming = Naming::Named);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Where the bytes go, open for writing.
    int Descriptor() const { return fd_; }
    // The temporary file's name (Named only).
    const std::string& TemporaryPath() const { return temp_; }

    // Closes the file and gives it the name, over the old file. Returns the old file held (nothing
    // held when there was none); dropping the hold at once is the usual.
    ReplacedFile Commit(Durability durability);

private:
    // Links the unnamed file under the name (true), or under a temporary name beside it to be
    // renamed over the old file (false).
    bool NameUnnamedFile();

    std::string path_, target_, temp_;
    bool replacesFile_ = false, replacesRegularFile_ = false;
    int fd_ = -1;
    bool committed_ = false;
};

// Writes the bytes as the whole file, through a WholeFileWriter.
ReplacedFile ReplaceWholeFile(const std::string& path, std::string_view bytes, Durability durability);

// Hands the file's bytes to `piece` in pieces of up to 64 KiB until it returns false or the file
// ends; a FileError when the file cannot be opened or read.
void ReadFilePieces(const std::string& path, const std::function<bool(std::string_view)>& piece);

class LineReader {
public:
    // 128 MiB: far beyond any sheet or navi line, yet a file without line ends cannot fill the memory.
    static constexpr size_t kMaxLineLength = size_t{128} << 20;

    // Opens the file; a FileError when it cannot be opened or is no regular file.
    explicit LineReader(const std::string& path);
    // Reads a file's bytes already in memory; name stands for the file in messages.
    LineReader(std::string_view bytes, const std::string& name);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its terminator; false at the end of the text. A Failure for a line
    // longer than kMaxLineLength.
    bool ReadLine(std::string& line);

private:
    bool Fill();

    std::string path_;
    int fd_ = -1;
    std::vector<char> buffer_;
    size_t pos_ = 0, end_ = 0;
    bool eof_ = false;
};

// Text written as a whole file: to a WholeFileWriter, given its name by Close() alone, so an old
// file stays as it was until the new one is whole, and stays so when the writer is dropped
// unclosed or a write failed. A name that stands for no regular file (a pipe, a terminal, a
// device) is written through, as only a regular file can be replaced.
class TextFileWriter {
public:
    // Makes the file to write; a FileError when that fails.
    explicit TextFileWriter(const std::string& path);
    ~TextFileWriter(); // an old file stays; what went through to a device stays too
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void Write(std::string_view bytes);
    void WriteLine(std::string_view line); // the line and CR LF
    // Writes what is pending and gives the file its name; a FileError when that fails, or when a
    // write before it failed (the old file then stays as it was).
    void Close();

private:
    void Flush();

    std::string path_;
    std::optional<WholeFileWriter> whole_; // unset for a name written through
    int fd_ = -1;
    int failed_ = 0; // the errno of a write that failed
    std::string buffer_;
};

} // namespace kurovane
