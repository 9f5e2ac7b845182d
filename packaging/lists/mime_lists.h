// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop is told about the kinds of file the window opens, from the table of kinds: the
// desktop entry's MimeType, the AppStream media types, and the definitions of the program's own
// MIME types, which the shared database lacks.
#pragma once

#include <string>
#include <string_view>

namespace kurovane {

// The MimeType value: every type the window opens, each ended by ";".
std::string DesktopMimeTypes();

// The entry with its empty "MimeType=" line filled in.
std::string FillDesktopEntry(std::string_view source);

// The AppStream metadata with its marker line (kMediaTypesMarker, alone on its line) replaced by a
// <mediatype> line per type the window opens, at the marker's indentation.
inline constexpr std::string_view kMediaTypesMarker = "<!-- The media types the window opens, filled in by the build. -->";
std::string FillMetainfo(std::string_view source);

// The shared-mime-info definitions of the program's own types: names, globs, and their parent
// where the type is XML.
std::string OwnMimeTypeDefinitions();

} // namespace kurovane
