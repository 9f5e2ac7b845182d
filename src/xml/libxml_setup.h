// libxml2's one-time set-up shared by the document object and the streaming reader: the CP932
// alias registered and every external entity refused.
#pragma once

namespace kurovane {

void InitialiseLibxml();

} // namespace kurovane
