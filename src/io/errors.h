// The kinds of failure a command can meet; each command catches them once and picks its message by kind.
#pragma once

#include <stdexcept>
#include <string>

namespace kurovane {

// A file operation failed; code uses the numbers the file messages know
// (2 not found, 3 path not found, 5 access denied, 32 in use) or the platform's own number.
class FileError : public std::runtime_error {
public:
    FileError(int code, const std::string& path);
    int code() const { return code_; }
    const std::string& path() const { return path_; }

private:
    int code_;
    std::string path_;
};

// A text that had to be a number is not one.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The XML parser rejected a document; what() is the parser's own message.
class XmlParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Any other failure (a record with too few fields, an element holding more than text, ...).
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Maps an errno value onto the codes the file messages know.
int FileErrorCode(int errnoValue);

// Throws FileError for the current errno.
[[noreturn]] void ThrowFileError(const std::string& path);

} // namespace kurovane
