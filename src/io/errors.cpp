// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/errors.h"

#include <cerrno>

namespace kurovane {

void Error::AddCause(const Cause& more)
{
    if (cause_.file.empty())
        cause_.file = more.file;
    if (cause_.line == 0)
        cause_.line = more.line;
    if (cause_.what.empty())
        cause_.what = more.what;
}

FileError::FileError(int code, const std::string& path)
    : Error("file error " + std::to_string(code) + ": " + path), code_(code)
{
    // The base starts with an empty cause, so this sets what path() returns.
    AddCause({path, 0, {}});
}

int FileErrorCode(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
        return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
        return 3;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return 5;
    case EBUSY:
    case ETXTBSY:
        return 32;
    default:
        return errnoValue;
    }
}

void ThrowFileError(const std::string& path)
{
    // Call this straight after the failed operation: another call in between may change errno.
    throw FileError(FileErrorCode(errno), path);
}

void ThrowFailure(const std::string& message, const Cause& cause)
{
    Failure failure(message);
    failure.AddCause(cause);
    throw failure;
}

} // namespace kurovane
