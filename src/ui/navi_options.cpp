// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/navi_options.h"

namespace kurovane {

NaviOptions NaviOptionsFor(const NaviModelInfo* model)
{
    NaviOptions options;
    // A row without marks and sounds gets the same answer as no row, so its mailable flag is not
    // even looked at.
    if (!model || !model->marksAndSounds)
        return options;
    options.sounds = model->sounds;
    options.mark = options.sound = options.distance = true;
    options.transfer = model->mailable;
    return options;
}

int SoundPositionAfter(int position, int count)
{
    // With three items, position 2 stays, 3 becomes 0, and -1 passes as smaller than the count.
    return position < count ? position : 0;
}

} // namespace kurovane
