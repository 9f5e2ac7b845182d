#include "cli/arguments.h"
#include "cli/cli_window.h"
#include "cli/commands.h"
#include "poix/creation_command.h"
#include "text/comma_text.h"
#include "text/sjis.h"
#include "ui/option_lists.h"

namespace kurovane {
namespace {

std::string ModelText(const std::string& given)
{
    const std::pair<const char*, std::string_view> aliases[] = {
        {"internavi-a", kInternaviA}, {"internavi-b", kInternaviB}, {"internavi-c", kInternaviC},
        {"alpine", kAlpine}, {"wgs84", kWorldDatumNavi},
    };
    for (auto [alias, model] : aliases)
        if (given == alias || given == model)
            return std::string(model);
    throw UsageError("unknown model: " + given);
}

// The sound item of the model's list whose number is `number`; the first item when none given.
std::string SoundItem(const std::string& model, const std::optional<std::string>& number)
{
    const Fields items = SplitCommaText(model == kAlpine ? kAlpineSoundList : kInternaviSoundList, ',', std::nullopt);
    if (!number)
        return items.front();
    for (const std::string& item : items)
        if (item.substr(0, item.find(':')) == *number)
            return item;
    throw UsageError("the model's sound list has no sound " + *number);
}

int MemoIndex(const std::string& memo)
{
    if (memo == "1")
        return 0;
    if (memo == "2")
        return 1;
    if (memo == "1+2")
        return 2;
    throw UsageError("--memo takes 1, 2 or 1+2");
}

} // namespace

int RunCreateCommand(const std::vector<std::string>& args)
{
    const Arguments parsed(args, {"force"}, {"model", "mark", "sound", "distance", "memo", "reading"});
    if (parsed.Positional().size() != 1)
        throw UsageError("create needs exactly one SHEET");

    const std::string model = ModelText(parsed.Value("model").value_or(std::string(kInternaviA)));
    const std::string distance = parsed.Value("distance").value_or("500m");
    if (distance != "100m" && distance != "300m" && distance != "500m")
        throw UsageError("--distance takes 100m, 300m or 500m");

    CliOptions options;
    options.naviType = Utf8ToSjis(model);
    options.markText = Utf8ToSjis(parsed.Value("mark").value_or("0"));
    options.soundText = Utf8ToSjis(SoundItem(model, parsed.Value("sound")));
    options.distanceText = distance;
    options.memoIndex = MemoIndex(parsed.Value("memo").value_or("1"));
    options.readingText = Utf8ToSjis(parsed.Value("reading").value_or("おーびすせっきん"));
    options.force = parsed.Has("force");
    options.openChoice = OpenChoice{parsed.Positional(), 1};
    CliWindow window(std::move(options));
    ButtonMClick(window);
    return window.ExitCode();
}

} // namespace kurovane
