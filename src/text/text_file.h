// Shift_JIS text files as bytes: lines read up to LF or CR LF (a lone CR dropped, 0x1A ends the
// text, no length limit); lines written with CR LF and no byte-order mark.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kurovane {

// Reads the whole file into bytes (replaced, their storage kept); 0, or the errno of the failure.
int ReadWholeFile(const std::string& path, std::string& bytes);

// Hands the file's bytes to `piece` in pieces of up to 64 KiB until it returns false or the file
// ends; a FileError when the file cannot be opened or read.
void ReadFilePieces(const std::string& path, const std::function<bool(std::string_view)>& piece);

class LineReader {
public:
    // Opens the file; a FileError when it cannot be opened.
    explicit LineReader(const std::string& path);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its terminator; false at the end of the text.
    bool ReadLine(std::string& line);

private:
    bool Fill();

    std::string path_;
    int fd_ = -1;
    std::vector<char> buffer_;
    size_t pos_ = 0, end_ = 0;
    bool eof_ = false;
};

class TextFileWriter {
public:
    // Creates or truncates the file; a FileError when that fails.
    explicit TextFileWriter(const std::string& path);
    ~TextFileWriter(); // closes quietly; call Close() to see a failure
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void Write(std::string_view bytes);
    void WriteLine(std::string_view line); // the line and CR LF
    void Close();

private:
    void Flush();

    std::string path_;
    int fd_ = -1;
    std::string buffer_;
};

} // namespace kurovane
