#include "io/errors.h"

#include <cerrno>

namespace kurovane {

FileError::FileError(int code, const std::string& path)
    : std::runtime_error("file error " + std::to_string(code) + ": " + path), code_(code), path_(path)
{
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
    throw FileError(FileErrorCode(errno), path);
}

} // namespace kurovane
