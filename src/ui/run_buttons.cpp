// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/run_buttons.h"

#include "io/numbers.h"

#include <charconv>

namespace kurovane {

ButtonCaptions CaptionsOf(CommandButton button)
{
    switch (button) {
    case CommandButton::Convert:
        return {msg::kButtonConvert, msg::kButtonConverting};
    case CommandButton::Make:
        return {msg::kButtonMake, msg::kButtonMaking};
    case CommandButton::Transfer:
        break;
    }
    return {msg::kButtonTransfer, msg::kButtonTransferring};
}

bool RunDisables(CommandButton button)
{
    return button != CommandButton::Transfer;
}

bool IdleBeforeBoxes(CommandButton button)
{
    return button == CommandButton::Transfer;
}

std::string CountText(CommandButton button, int64_t done, int64_t total)
{
    // A total of zero or less counts as unknown and leaves the done count alone: "12/57" with a
    // total of 57, "12" without.
    const std::string count = total > 0 ? DecimalText(done) + "/" + DecimalText(total) : DecimalText(done);
    switch (button) {
    case CommandButton::Convert:
        return MessageUtf8(msg::kProgressFiles, count);
    case CommandButton::Make:
        return MessageUtf8(msg::kProgressLines, count);
    case CommandButton::Transfer:
        break;
    }
    return MessageUtf8(msg::kProgressMails, count);
}

std::string BytesText(int64_t done, int64_t total)
{
    static const char* const units[] = {" B", " KB", " MB", " GB"};
    int unit = 0;
    double scale = 1;
    // The total alone picks the unit, so both figures share it. For 59768832 bytes the scale
    // passes 1024 and 1048576 and stops at MB, as 1073741824 is not reached, giving 57.0. The
    // limit of 3 keeps the index at GB for larger totals.
    while (unit < 3 && static_cast<double>(total) >= scale * 1024) {
        scale *= 1024;
        ++unit;
    }
    // B and KB are shown as whole numbers, MB and GB with one decimal.
    const int decimals = unit >= 2 ? 1 : 0;
    // Without the locale: a strip in German would otherwise show "23,0".
    const auto fixed = [decimals](double value) {
        // The longest text is a 64-bit count in plain bytes, 19 digits and perhaps a sign, so 32
        // characters always suffice and the error code of to_chars needs no check. It writes no
        // terminating zero, hence the string is built from both ends.
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
        return std::string(text, end);
    };
    return fixed(static_cast<double>(done) / scale) + "/" + fixed(static_cast<double>(total) / scale) + units[unit];
}

} // namespace kurovane
