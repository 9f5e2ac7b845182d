// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/japanese_faces.h"
#include "app/text_fit.h"

#include <QFontMetrics>

#include <fontconfig/fontconfig.h>

#include <array>
#include <limits>

namespace kurovane {
namespace {

// Faces made for screen text whose widths suit the window's places, best first. Other faces, such
// as Droid Sans Fallback with its wide kana, are tried only after these.
constexpr std::array kPreferredProportional{"IPAPGothic", "IPAexGothic", "VL PGothic", "TakaoPGothic",
                                            "Noto Sans CJK JP", "Source Han Sans JP"};
constexpr std::array kPreferredMonospaced{"IPAGothic", "VL Gothic", "TakaoGothic", "Noto Sans Mono CJK JP"};

template <size_t N>
QStringList InPreferredOrder(QStringList found, const std::array<const char*, N>& preferred)
{
    found.sort();
    found.removeDuplicates();
    QStringList ordered;
    for (const char* face : preferred)
        if (found.removeAll(QString::fromUtf8(face)) > 0)
            ordered << QString::fromUtf8(face);
    return ordered + found;
}

} // namespace

// Asked of fontconfig directly: Qt's own writing-system lookup reads every face on the system and
// would double the window's start-up time.
JapaneseFaces FindJapaneseFaces()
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
    return {InPreferredOrder(proportional, kPreferredProportional), InPreferredOrder(monospaced, kPreferredMonospaced)};
}

QString ChooseFace(const QStringList& faces, const std::function<QFont(const QString&)>& fontWith,
                   const std::vector<TextInRoom>& texts)
{
    // Measured one face at a time, in order: usually the first fits, and no other face is loaded.
    QString leastCut;
    int leastOverrun = std::numeric_limits<int>::max();
    for (const QString& face : faces) {
        const QFontMetrics metrics(fontWith(face));
        bool fits = true;
        int overrun = 0;
        for (const auto& [text, room] : texts) {
            const int needed = metrics.horizontalAdvance(text);
            fits = fits && NarrowingFits(needed, room);
            overrun += std::max(0, needed - room);
        }
        if (fits)
            return face;
        if (overrun < leastOverrun) {
            leastCut = face;
            leastOverrun = overrun;
        }
    }
    return leastCut;
}

} // namespace kurovane
