#include "export/sheet_format.h"

#include "kurovane_config.h"
#include "text/sjis.h"

#include <charconv>

namespace kurovane {

const std::string& SheetHeader(bool worldDatum)
{
    static const std::string world = Utf8ToSjis("W経度,W緯度,名称,ﾏｰｸ,音声,距離,方向,位置,メモ1,メモ2,リンク");
    static const std::string tokyo = Utf8ToSjis("J経度,J緯度,名称,ﾏｰｸ,音声,距離,方向,位置,メモ1,メモ2,リンク");
    return worldDatum ? world : tokyo;
}

void AppendMapLinkFormula(bool worldDatum, int32_t line, std::string& out)
{
    static const std::string label = Utf8ToSjis("\",\"地図\")");
    char digits[16];
    const std::string_view n(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, line).ptr - digits));
    out.append("=HYPERLINK(\"http://");
    if (worldDatum) {
        out.append(KUROVANE_WGS84_MAP_HOST "/maps?q=\"&B").append(n);
        out.append("&\",\"&A").append(n).append("&\"(\"&C").append(n).append("&\")&z=15");
    } else {
        out.append(KUROVANE_TOKYO_MAP_HOST "/pl?lat=\"&B").append(n);
        out.append("&\"&lon=\"&A").append(n).append("&\"&sc=6&mode=map");
    }
    out.append(label);
}

std::string MapLinkFormula(bool worldDatum, int32_t line)
{
    std::string formula;
    AppendMapLinkFormula(worldDatum, line, formula);
    return formula;
}

} // namespace kurovane
