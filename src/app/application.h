// SPDX-License-Identifier: GPL-3.0-or-later
// What every start of the window shares: the application title, Qt's own Japanese texts, the icon.
#pragma once

class QApplication;

namespace kurovane {

void PrepareApplication(QApplication& app);

} // namespace kurovane
