// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/zip_xml.h"

namespace kurovane {

namespace {
constexpr size_t kPiece = size_t{1} << 16;
constexpr size_t kAheadPiece = size_t{1} << 18;
} // namespace

ZipXmlReader::ZipXmlReader(const ZipPackage& package, std::string_view entry, XmlStreamHandler& handler,
                           Inflate inflate)
    : entry_(package.OpenEntry(entry)), stream_(handler)
{
    // Created in the body, once entry_ and stream_ exist, because the worker reads entry_. From
    // then on Step takes pieces from the queue and leaves entry_ alone.
    if (inflate == Inflate::Ahead)
        ahead_ = std::make_unique<AheadQueue<std::string>>(
            [this](const AheadQueue<std::string>::Push& push) { InflatePieces(push); });
    else
        buffer_.resize(kPiece);
}

void ZipXmlReader::InflatePieces(const AheadQueue<std::string>::Push& push)
{
    for (;;) {
        std::string piece(kAheadPiece, '\0');
        const size_t got = entry_->Read(piece.data(), piece.size());
        if (got == 0)
            return;
        // Read may return less than asked; without the cut the parser would be fed the NUL
        // filling.
        piece.resize(got);
        if (!push(std::move(piece), got))
            return;
    }
}

bool ZipXmlReader::Step()
{
    if (done_ || stream_.Stopped())
        return false;
    const char* data = buffer_.data();
    size_t got = 0;
    if (ahead_) {
        if (ahead_->Take(piece_)) {
            data = piece_.data();
            got = piece_.size();
        }
    } else {
        got = entry_->Read(buffer_.data(), buffer_.size());
    }
    // Both modes end here: got stays 0 when the queue has no more pieces. done_ is set before
    // Finish, so a Finish that throws is not run again. A stopped parse never gets here from a
    // later Step, so its unread rest is not reported as an error.
    if (got == 0) {
        done_ = true;
        stream_.Finish();
        return false;
    }
    stream_.Feed(data, got);
    return !stream_.Stopped();
}

} // namespace kurovane
