// The mail command: ButtonT's click handler. Mails the numbered POIX files of the chosen range,
// one message each, or asks a running send to stop.
#pragma once

namespace kurovane {

class Window;

void ButtonTClick(Window& window);

} // namespace kurovane
