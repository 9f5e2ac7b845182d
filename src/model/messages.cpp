// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/messages.h"

#include "io/sjis.h"

namespace kurovane {

std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> args)
{
    std::string filled;
    filled.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const bool placeholder = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' &&
                                 static_cast<size_t>(text[i + 1] - '1') < args.size();
        if (placeholder)
            filled += args.begin()[text[++i] - '1'];
        else
            filled += text[i];
    }
    return filled;
}

// '%' and digits are never the second byte of a Shift_JIS character, so the placeholders survive
// the conversion as they were.
std::string MessageInSjis(std::string_view utf8, std::initializer_list<std::string_view> args)
{
    return FillPlaceholders(Utf8ToSjis(utf8), args);
}

} // namespace kurovane
