// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/normalise_row.h"

#include "io/errors.h"
#include "io/numbers.h"
#include "model/navi_models.h"

#include <cstdio>

namespace kurovane {
namespace {

// Rewrites a point's text fields in place, so that the document built from them gets each value in
// one form. A numeric field is parsed with -1 standing for text that is no number, checked against
// its range, then written back from the parsed number, replaced from the window's options or
// emptied. The ConvertError for a bad mark is thrown before any field has changed.
std::string TwoHexDigits(int32_t value)
{
    // Two digits is the least width, so 10 gives "0A"; eight digits and the terminator, the most a
    // 32-bit value needs, also fit.
    char text[12];
    std::snprintf(text, sizeof text, "%02X", static_cast<uint32_t>(value));
    return text;
}

// With no sound chosen a row gets the number of the list's first item, as if the list stood at its
// start.
int ChosenSound(const CreationChoices& options)
{
    return options.sound ? *options.sound : SoundsFor(options.model).front().number;
}

} // namespace

void NormaliseRow(Point& point, const CreationChoices& options)
{
    const int32_t mark = WholeNumberOr(point.mark, -1);
    if (mark >= 0 && mark <= 255) {
        point.mark = TwoHexDigits(mark);
    } else {
        if (!options.mark.number)
            throw ConvertError("'" + options.mark.typed + "' is not a valid integer value");
        point.mark = TwoHexDigits(*options.mark.number);
    }

    const int32_t sound = WholeNumberOr(point.sound, -1);
    if (sound < 0 || sound > 6)
        point.sound = DecimalText(ChosenSound(options));
    else
        point.sound = DecimalText(sound); // "0x3" or "+3" would reach the file as typed

    const int32_t distance = WholeNumberOr(point.distance, -1);
    if (distance == 100 || distance == 300 || distance == 500)
        point.distance = DecimalText(distance);
    else
        point.distance = options.distance ? DecimalText(*options.distance) : std::string();

    // No option stands in for a direction: 0 and 359 stay, 360 leaves the field empty.
    const int32_t direction = WholeNumberOr(point.direction, -1);
    if (direction < 0 || direction > 359)
        point.direction.clear();
    else
        point.direction = DecimalText(direction);

    switch (options.memo) {
    case MemoChoice::Memo1:
        point.memo2.clear();
        break;
    case MemoChoice::Memo2:
        point.memo1.clear();
        break;
    case MemoChoice::Both:
        break;
    }
}

} // namespace kurovane
