#include "export/poix_reader.h"

#include "text/errors.h"

namespace kurovane {

void ReadPoixFile(const std::string& path, ExportRun&)
{
    throw Failure("POIX files cannot be read yet: " + path);
}

} // namespace kurovane
