// The export command of the "CSV変換" box: navi or POIX files to one sheet file.
#pragma once

namespace kurovane {

class Window;

// ButtonC's click: asks for the inputs and the sheet name through the window, writes the sheet,
// and reports the outcome in the window's message boxes.
void ButtonCClick(Window& window);

} // namespace kurovane
