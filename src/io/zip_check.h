// SPDX-License-Identifier: GPL-3.0-or-later
// A ZIP package a library has just written, read back whole before it is given its name. A
// library that met a full disk while writing a part may still finish the package without a word,
// its directory and checksums agreeing with the part as it was cut, so the parts are parsed too.
#pragma once

#include <string>

namespace kurovane {

// Reads the package at path through: each entry's local header against the central directory,
// each entry inflated to its end (libzip then checks its size and CRC), and each XML part
// (*.xml, *.rels) parsed to its end. A Failure naming what does not read back.
void CheckWrittenPackage(const std::string& path);

} // namespace kurovane
