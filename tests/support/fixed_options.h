// Creation options that stay as set: enough for code that converts rows without a window.
#pragma once

#include "poix/creation_options.h"

namespace kurovane {

class FixedCreationOptions : public CreationOptions {
public:
    explicit FixedCreationOptions(CreationChoices choices) : choices_(std::move(choices)) {}
    CreationChoices CreationChoicesNow() override { return choices_; }

private:
    CreationChoices choices_;
};

} // namespace kurovane
