#include "sources/map_lines.h"

#include "coords/notation.h"
#include "export/sheet_format.h"
#include "text/comma_text.h"
#include "text/errors.h"
#include "text/numbers.h"
#include "text/sjis.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace kurovane {
namespace {

// A name or a description longer than this is no point's; the rest is dropped so that one
// endless text cannot take the memory.
constexpr size_t kMaxText = 1 << 20;

void AppendCapped(std::string& to, std::string_view text)
{
    if (to.size() >= kMaxText)
        return;
    if (text.size() <= kMaxText - to.size()) {
        to.append(text);
        return;
    }
    size_t keep = kMaxText - to.size();
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
        --keep; // never half a character
    to.append(text.substr(0, keep));
}

bool IsPlainDecimal(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == 0)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != '.' || i + 1 == text.size())
        return false;
    for (++i; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// The value of plain decimal degrees' whole part when it is below limit.
bool WholePartBelow(std::string_view text, int limit)
{
    int whole = 0;
    for (const char c : text.substr(0, text.find('.'))) {
        whole = whole * 10 + (c - '0');
        if (whole >= limit)
            return false;
    }
    return true;
}

// The sheet's text for a coordinate: as written when it is plain decimal degrees, else the value
// with six decimals. False for a text that is no number, out of range, or west or south: creation
// takes only rows whose coordinates begin with a digit.
bool SheetCoordinate(std::string_view text, int limit, std::string& sheet)
{
    // The common case, plain degrees clearly in range, needs no number reading.
    if (IsPlainDecimal(text) && WholePartBelow(text, limit)) {
        sheet.assign(text);
        return true;
    }
    const std::optional<double> value = ParseFloat(text);
    if (!value || !std::isfinite(*value) || *value < 0 || *value > limit)
        return false;
    const size_t begin = text.find_first_not_of(" \t\r\n");
    const size_t end = text.find_last_not_of(" \t\r\n");
    const std::string_view trimmed = text.substr(begin, end - begin + 1);
    if (IsPlainDecimal(trimmed))
        sheet.assign(trimmed);
    else
        sheet = FormatDegrees(*value);
    return true;
}

class FileInput {
public:
    explicit FileInput(const std::string& path) : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (fd_ < 0)
            ThrowFileError(path);
    }
    ~FileInput() { ::close(fd_); }
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;

    size_t Read(char* buffer, size_t size)
    {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size);
            if (n >= 0)
                return static_cast<size_t>(n);
            if (errno != EINTR)
                ThrowFileError(path_);
        }
    }

private:
    std::string path_;
    int fd_;
};

} // namespace

void MapPoint::Clear()
{
    longitude.clear();
    latitude.clear();
    name.clear();
    description.clear();
    for (std::string& field : fields)
        field.clear();
    hasFields = false;
}

MapLines::MapLines(ChunkReader read) : stream_(std::move(read), *this) {}

bool MapLines::Next(std::string& line)
{
    if (!headerSent_) {
        headerSent_ = true;
        line = SheetHeader(true);
        lastLineReplaced_ = false;
        return true;
    }
    while (lines_.empty() && stream_.Feed()) {
    }
    if (lines_.empty()) {
        if (!finished_) {
            finished_ = true;
            Finish();
        }
        return false;
    }
    line = std::move(lines_.front().first);
    lastLineReplaced_ = lines_.front().second;
    lines_.pop_front();
    return true;
}

void MapLines::AddPoint(const MapPoint& point)
{
    ResetRow(row_);
    if (!SheetCoordinate(point.longitude, 180, row_[kLongitude]) || !SheetCoordinate(point.latitude, 90, row_[kLatitude])) {
        ++skipped_;
        return;
    }
    bool replaced = false;
    const auto sjis = [&replaced](const std::string& utf8) {
        bool lost = false;
        std::string text = Utf8ToSjis(utf8, lost);
        replaced = replaced || lost;
        return text;
    };
    row_[kName] = sjis(point.name);
    if (point.hasFields) {
        for (size_t i = 0; i < kMapFields.size(); ++i)
            row_[kMapFields[i].column] = sjis(point.fields[i]);
    } else {
        row_[kMemo1] = sjis(point.description);
    }
    size_t size = kPointColumns + 2;
    for (const std::string& field : row_)
        size += field.size() + 2; // room for quotes
    std::string line;
    line.reserve(size);
    AppendJoinedCommaText(row_, ',', '"', line);
    lines_.emplace_back(std::move(line), replaced);
}

void MapLines::Capture(std::string* target, int depth)
{
    target->clear();
    capture_ = target;
    captureDepth_ = depth;
}

void MapLines::EndCapture(int depth)
{
    if (capture_ && depth == captureDepth_)
        capture_ = nullptr;
}

void MapLines::Text(std::string_view text)
{
    if (capture_)
        AppendCapped(*capture_, text);
}

ChunkReader FileChunks(const std::string& path)
{
    auto input = std::make_shared<FileInput>(path);
    return [input](char* buffer, size_t size) { return input->Read(buffer, size); };
}

} // namespace kurovane
