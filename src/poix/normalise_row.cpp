/*
 * Repairs one sheet row in place, so that what is built from it finds ten cells and usable
 * options. Each numeric cell is parsed with -1 standing for "no number"; one that fails its test
 * is filled from the window, except the direction, which is emptied. The row is widened before
 * anything else because the later steps index its cells directly.
 */
#include "poix/normalise_row.h"

#include "text/errors.h"
#include "text/numbers.h"
#include "text/sjis.h"
#include "ui/option_lists.h"
#include "ui/window.h"

#include <cstdio>

namespace kurovane {
namespace {

std::string TwoHexDigits(int32_t value)
{
    // Two digits are the least, not the most: 10 gives "0A". Twelve bytes hold the eight digits of
    // the largest 32-bit value and the terminator.
    char text[12];
    std::snprintf(text, sizeof text, "%02X", static_cast<uint32_t>(value));
    return text;
}

// The first character of the selected sound item is its number. With nothing selected the row
// gets the number of the list's first item, as if the list stood at its start.
std::string SelectedSoundNumber(Window& window)
{
    const std::string sound = window.SoundText();
    if (!sound.empty())
        return sound.substr(0, 1);
    static const std::string alpine = Utf8ToSjis(kAlpine);
    return std::string(window.NaviType() == alpine ? kAlpineSoundList.substr(0, 1) : kInternaviSoundList.substr(0, 1));
}

} // namespace

void NormaliseRow(PointRow& row, Window& window)
{
    if (row.size() < 10)
        row.resize(10);

    const int32_t mark = WholeNumberOr(row[kMark], -1);
    if (mark >= 0 && mark <= 255) {
        row[kMark] = TwoHexDigits(mark);
    } else {
        const std::string text = window.MarkText();
        const std::optional<int32_t> windowMark = ParseWholeNumber(text);
        if (!windowMark)
            throw ConvertError("'" + text + "' is not a valid integer value");
        row[kMark] = TwoHexDigits(*windowMark);
    }

    const int32_t sound = WholeNumberOr(row[kSound], -1);
    // A number from 0 to 6 leaves the cell's text as it was, unlike the mark and distance, which
    // are written anew.
    if (sound < 0 || sound > 6)
        row[kSound] = SelectedSoundNumber(window);

    const int32_t distance = WholeNumberOr(row[kDistance], -1);
    if (distance == 100 || distance == 300 || distance == 500)
        row[kDistance] = DecimalText(distance);
    else
        row[kDistance] = window.DistanceText().substr(0, 3);

    const int32_t direction = WholeNumberOr(row[kDirection], -1);
    if (direction < 0 || direction > 359)
        row[kDirection].clear();

    // Index 0 keeps memo 1 alone, index 1 keeps memo 2 alone, and any other value keeps both.
    switch (window.MemoIndex()) {
    case 0:
        row[kMemo2].clear();
        break;
    case 1:
        row[kMemo1].clear();
        break;
    default:
        break;
    }
}

} // namespace kurovane
