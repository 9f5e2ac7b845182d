// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/japanese_faces.h"

#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <future>

namespace kurovane {
namespace {

// Asked of fontconfig directly: Qt's own writing-system lookup reads every face on the system and
// would double the window's start-up time.
JapaneseFaces SearchJapaneseFaces()
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja"));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    QStringList proportional, monospaced;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch)
            continue;
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(fonts->fonts[i], FC_SPACING, 0, &spacing);
        (spacing == FC_PROPORTIONAL ? proportional : monospaced) << QString::fromUtf8(reinterpret_cast<char*>(family));
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    proportional.sort();
    monospaced.sort();
    return {proportional.value(0), monospaced.value(0)};
}

std::future<JapaneseFaces>& StartedSearch()
{
    static std::future<JapaneseFaces> search;
    return search;
}

} // namespace

void StartJapaneseFaceSearch()
{
    if (!StartedSearch().valid())
        StartedSearch() = std::async(std::launch::async, SearchJapaneseFaces);
}

JapaneseFaces FindJapaneseFaces()
{
    return StartedSearch().valid() ? StartedSearch().get() : SearchJapaneseFaces();
}

} // namespace kurovane
