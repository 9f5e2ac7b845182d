// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xlsx/xlsx_library.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace kurovane {
namespace {

// Runs on several threads may overlap: the first silences, the last gives standard error back.
std::mutex g_silenceMutex;
int g_silenced = 0;
int g_savedStderr = -1;

} // namespace

const XlsxLibrary& Xlsx()
{
    // A throwing initialiser leaves the static unset, so the next sheet tries again.
    static const XlsxLibrary xlsx =
        LoadFunctions<XlsxLibrary>("libxlsxwriter.so.4", [](const SharedLibrary& library, XlsxLibrary& functions) {
            XLSX_LIBRARY_FUNCTIONS(KUROVANE_LIBRARY_RESOLVE)
        });
    return xlsx;
}

XlsxDiagnosticsSilenced::XlsxDiagnosticsSilenced()
{
    const std::lock_guard lock(g_silenceMutex);
    if (g_silenced++ > 0)
        return;
    const int error = errno;
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    g_savedStderr = null < 0 ? -1 : ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (g_savedStderr >= 0)
        ::dup2(null, STDERR_FILENO);
    if (null >= 0)
        ::close(null);
    errno = error;
}

XlsxDiagnosticsSilenced::~XlsxDiagnosticsSilenced()
{
    const std::lock_guard lock(g_silenceMutex);
    if (--g_silenced > 0 || g_savedStderr < 0)
        return;
    // errno may still hold the failure the caller is about to report.
    const int error = errno;
    ::dup2(g_savedStderr, STDERR_FILENO);
    ::close(g_savedStderr);
    g_savedStderr = -1;
    errno = error;
}

} // namespace kurovane
