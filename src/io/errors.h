// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of failure a command can meet; each command catches them once and picks its message by kind.
#pragma once

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace kurovane {

// What a user can act on when a run fails, shown under its message: the file, the line (a record
// of a text file) or row (a workbook) in it, and what was wrong there. A part not known is empty
// or 0.
struct Cause {
    std::string file; // a native path
    int64_t line = 0; // from 1, as an editor numbers them
    std::string what; // Shift_JIS
};

// The kinds below carry their cause: the code that meets the fault gives what it knows, and the
// code around it (the loop over rows, the reader of a file) adds the place as the error passes.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    Error(const std::string& message, Cause cause) : std::runtime_error(message), cause_(std::move(cause)) {}
    const Cause& cause() const { return cause_; }
    // Fills the parts not known yet; those known nearer the fault stay.
    void AddCause(const Cause& more);

private:
    Cause cause_;
};

// A file operation failed; code uses the numbers the file messages know
// (2 not found, 3 path not found, 5 access denied, 32 in use) or the platform's own number. The
// file is the cause's.
class FileError : public Error {
public:
    FileError(int code, const std::string& path);
    int code() const { return code_; }
    const std::string& path() const { return cause().file; }

private:
    int code_;
};

// A new file could not be made because its folder refuses it (its permissions, a read-only file
// system): the folder is the place to act on, and path() names it.
class FolderNotWritable : public FileError {
public:
    using FileError::FileError;
};

// Whether an error making a new file (or folder) is its folder's refusal: its permissions, or a
// read-only file system.
inline bool FolderRefuses(int code)
{
    return code == EACCES || code == EPERM || code == EROFS;
}

// A text that had to be a number is not one.
class ConvertError : public Error {
public:
    using Error::Error;
};

// The XML parser rejected a document; what() is the parser's own message.
class XmlParseError : public Error {
public:
    using Error::Error;
};

// Any other failure (a record with too few fields, an element holding more than text, ...).
class Failure : public Error {
public:
    using Error::Error;
};

// A failure that is its own message to the user: what() (Shift_JIS) says all a user can act on (a
// workbook protected by a password, a map file holding no point), so it is told as it stands,
// with no cause under it.
class MessageFailure : public Failure {
public:
    explicit MessageFailure(const std::string& message) : Failure(message) {}
};

// Maps an errno value onto the codes the file messages know.
int FileErrorCode(int errnoValue);

// Throws FileError for the current errno.
[[noreturn]] void ThrowFileError(const std::string& path);

// Throws a Failure whose cause is known where the fault is met.
[[noreturn]] void ThrowFailure(const std::string& message, const Cause& cause);

} // namespace kurovane
