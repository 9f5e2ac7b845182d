// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/normalise_row.h"

#include "io/errors.h"
#include "io/numbers.h"
#include "model/navi_models.h"

#include <cstdio>

namespace kurovane {
namespace {

std::string TwoHexDigits(int32_t value)
{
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

void NormaliseRow(PointRow& row, const CreationChoices& options)
{
    if (row.size() < 10)
        row.resize(10);

    const int32_t mark = WholeNumberOr(row[kMark], -1);
    if (mark >= 0 && mark <= 255) {
        row[kMark] = TwoHexDigits(mark);
    } else {
        if (options.mark.notANumber)
            throw ConvertError("'" + *options.mark.notANumber + "' is not a valid integer value");
        row[kMark] = TwoHexDigits(options.mark.number);
    }

    const int32_t sound = WholeNumberOr(row[kSound], -1);
    if (sound < 0 || sound > 6)
        row[kSound] = DecimalText(ChosenSound(options));
    else
        row[kSound] = DecimalText(sound); // "0x3" or "+3" would reach the file as typed

    const int32_t distance = WholeNumberOr(row[kDistance], -1);
    if (distance == 100 || distance == 300 || distance == 500)
        row[kDistance] = DecimalText(distance);
    else
        row[kDistance] = options.distance ? DecimalText(*options.distance) : std::string();

    const int32_t direction = WholeNumberOr(row[kDirection], -1);
    if (direction < 0 || direction > 359)
        row[kDirection].clear();
    else
        row[kDirection] = DecimalText(direction);

    switch (options.memo) {
    case MemoChoice::Memo1:
        row[kMemo2].clear();
        break;
    case MemoChoice::Memo2:
        row[kMemo1].clear();
        break;
    case MemoChoice::Both:
        break;
    }
}

} // namespace kurovane
