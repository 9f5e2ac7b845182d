// SPDX-License-Identifier: GPL-3.0-or-later
// libxml2 set up once for the whole program: the Shift_JIS handler, and a loader that refuses
// every external resource (DTDs, external entities, XInclude).
#pragma once

namespace kurovane {

void InitialiseLibxml();

} // namespace kurovane
