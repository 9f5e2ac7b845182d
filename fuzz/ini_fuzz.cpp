// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file reader/writer on any bytes: reading them back unchanged, reading keys,
// writing a key and removing a section must hold their promises and never crash.
#include "settings/ini_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using kurovane::IniText;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniText text(bytes);
    Check(text.Bytes() == bytes);

    for (const char* key : {"TYPE", "ICON", "SOUND", "DIR"}) {
        (void)text.Value("Navi", key);
        (void)text.Value("Location", key);
    }
    // A name taken from the input itself, whatever bytes it holds.
    const std::string_view name = bytes.substr(0, std::min<size_t>(size, 4));
    (void)text.Value(name, name);

    text.SetValue("Navi", "TYPE", "\x83\x41 x");
    Check(text.Value("navi", "type") == std::string("\x83\x41 x"));
    text.RemoveSection("Form");
    Check(!text.Value("FORM", "Left"));
    text.SetValue("Form", "Left", "1");
    Check(text.Value("Form", "Left") == std::string("1"));
    Check(text.Value("navi", "type") == std::string("\x83\x41 x"));
    const std::string written = text.Bytes();
    Check(IniText(written).Bytes() == written);
    return 0;
}
