// SPDX-License-Identifier: GPL-3.0-or-later
// The text of an HTML fragment (map descriptions are often HTML): tags dropped, entities decoded,
// white space collapsed as a browser shows it, line breaks where the markup breaks lines.
#pragma once

#include <string>
#include <string_view>

namespace kurovane {

// UTF-8 in and out.
std::string HtmlToText(std::string_view html);

} // namespace kurovane
