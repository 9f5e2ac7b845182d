// SPDX-License-Identifier: GPL-3.0-or-later
// libxml2's encoding handler for Shift_JIS documents: Windows code page 932 through glibc iconv.
// glibc's own SHIFT_JIS rejects the Windows additions (① ㈱ ～ －), which would then turn into
// character references on output and make files holding them fail to load. One handler, with
// per-thread conversion descriptors, also spares libxml2 an iconv_open for every document.
#pragma once

namespace kurovane {

// Registers the handler under "CP932" and makes "Shift_JIS" an alias of it; call once.
void RegisterCp932Encoding();

} // namespace kurovane
