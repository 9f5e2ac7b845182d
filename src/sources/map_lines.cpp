#include "sources/map_lines.h"

#include "coords/notation.h"
#include "export/sheet_format.h"
#include "sources/prefetched_lines.h"
#include "text/comma_text.h"
#include "text/errors.h"
#include "text/numbers.h"
#include "text/sjis.h"

#include <cerrno>
#include <cmath>
#include <cstring>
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

// Whether the whole part of plain decimal degrees is below limit.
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

// A point's record: '1' when it carries this program's own fields, else '0'; then each text
// (longitude, latitude, name, description, the fields) as its length in four bytes and its bytes.
class PointRecord {
public:
    explicit PointRecord(std::string_view record) : rest_(record.substr(1)), hasFields_(record[0] == '1') {}

    bool HasFields() const { return hasFields_; }
    // The texts in their order.
    std::string_view NextText()
    {
        uint32_t length = 0;
        std::memcpy(&length, rest_.data(), sizeof length);
        const std::string_view text = rest_.substr(sizeof length, length);
        rest_.remove_prefix(sizeof length + length);
        return text;
    }

private:
    std::string_view rest_;
    bool hasFields_;
};

// The points' records made into sheet lines.
class PointLines : public SheetLines {
public:
    explicit PointLines(std::unique_ptr<SheetLines> records) : records_(std::move(records)) {}

    bool Next(std::string& line) override
    {
        if (!headerSent_) {
            headerSent_ = true;
            line = SheetHeader(true);
            lastLineReplaced_ = false;
            return true;
        }
        while (records_->Next(record_)) {
            if (MakeLine(record_, line))
                return true;
            ++skipped_;
        }
        return false;
    }

    int SkippedPoints() const override { return skipped_; }

private:
    // False when the point's coordinates cannot be used.
    bool MakeLine(std::string_view record, std::string& line)
    {
        PointRecord point(record);
        ResetRow(row_);
        if (!SheetCoordinate(point.NextText(), 180, row_[kLongitude]) ||
            !SheetCoordinate(point.NextText(), 90, row_[kLatitude]))
            return false;
        bool replaced = false;
        const auto sjis = [&replaced](std::string_view utf8) {
            bool lost = false;
            std::string text = Utf8ToSjis(utf8, lost);
            replaced = replaced || lost;
            return text;
        };
        row_[kName] = sjis(point.NextText());
        const std::string_view description = point.NextText();
        if (point.HasFields()) {
            for (const MapField& field : kMapFields)
                row_[field.column] = sjis(point.NextText());
        } else {
            row_[kMemo1] = sjis(description);
        }
        size_t size = kPointColumns + 2;
        for (const std::string& field : row_)
            size += field.size() + 2; // room for quotes
        line.clear();
        line.reserve(size);
        AppendJoinedCommaText(row_, ',', '"', line);
        lastLineReplaced_ = replaced;
        return true;
    }

    std::unique_ptr<SheetLines> records_;
    std::string record_;
    PointRow row_; // reused from point to point
    int skipped_ = 0;
    bool headerSent_ = false;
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

MapPoints::MapPoints(ChunkReader read) : stream_(std::move(read), *this) {}

bool MapPoints::Next(std::string& record)
{
    while (records_.empty() && stream_.Feed()) {
    }
    if (records_.empty()) {
        if (!finished_) {
            finished_ = true;
            Finish();
        }
        return false;
    }
    record = std::move(records_.front());
    records_.pop_front();
    return true;
}

void MapPoints::AddPoint(const MapPoint& point)
{
    size_t size = 1 + 4 * sizeof(uint32_t) + point.longitude.size() + point.latitude.size() + point.name.size() +
                  point.description.size();
    for (const std::string& field : point.fields)
        size += sizeof(uint32_t) + field.size();
    std::string& record = records_.emplace_back(size, '\0');
    char* out = record.data();
    *out++ = point.hasFields ? '1' : '0';
    const auto put = [&out](std::string_view text) {
        const auto length = static_cast<uint32_t>(text.size());
        std::memcpy(out, &length, sizeof length);
        std::memcpy(out + sizeof length, text.data(), text.size());
        out += sizeof length + text.size();
    };
    put(point.longitude);
    put(point.latitude);
    put(point.name);
    put(point.description);
    for (const std::string& field : point.fields)
        put(field);
}

void MapPoints::Capture(std::string* target, int depth)
{
    target->clear();
    capture_ = target;
    captureDepth_ = depth;
}

void MapPoints::EndCapture(int depth)
{
    if (capture_ && depth == captureDepth_)
        capture_ = nullptr;
}

void MapPoints::Text(std::string_view text)
{
    if (capture_)
        AppendCapped(*capture_, text);
}

std::unique_ptr<SheetLines> MapSheetLines(std::unique_ptr<MapPoints> points)
{
    return std::make_unique<PointLines>(PrefetchLines(std::move(points)));
}

ChunkReader FileChunks(const std::string& path)
{
    auto input = std::make_shared<FileInput>(path);
    return [input](char* buffer, size_t size) { return input->Read(buffer, size); };
}

} // namespace kurovane
