// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/prefetched_rows.h"

#include "io/ahead_queue.h"

#include <utility>
#include <vector>

namespace kurovane {
namespace {

// Moves rows from another source to the caller in batches, with reading done on the queue's
// worker. Read fills a batch and pushes it; Next moves rows out of the current batch and takes
// another from the queue once that one is used up. After construction source_ is used only by
// Read, and batch_ and next_ only by Next, so the queue is the one point where the two sides meet.
class PrefetchedRows : public SheetRowSource {
public:
    explicit PrefetchedRows(std::unique_ptr<SheetRowSource> source)
        : source_(std::move(source)), queue_([this](const Queue::Push& push) { Read(push); })
    {
    }

    bool Next(SheetRow& row) override
    {
        if (next_ == batch_.size()) {
            next_ = 0;
            if (!queue_.Take(batch_))
                return false;
        }
        row = std::move(batch_[next_++]);
        return true;
    }

private:
    using Batch = std::vector<SheetRow>;
    using Queue = AheadQueue<Batch>;

    static constexpr size_t kBatchRows = 512;
    static constexpr size_t kBatchBytes = size_t{256} << 10;

    void Read(const Queue::Push& push)
    {
        Batch batch;
        size_t bytes = 0;
        SheetRow row;
        try {
            while (source_->Next(row)) {
                // Counted before the move below, which takes the fields away.
                bytes += sizeof(SheetRow);
                for (const std::string& field : row.fields)
                    bytes += sizeof field + field.size();
                batch.push_back(std::move(row));
                // Whichever limit is reached first closes the batch, and the row that crosses it
                // stays in. The exchanges leave an empty batch and a zero count for the next
                // round; a false from push ends the reading.
                if ((batch.size() >= kBatchRows || bytes >= kBatchBytes) &&
                    !push(std::exchange(batch, {}), std::exchange(bytes, 0)))
                    return;
            }
        } catch (...) {
            // The rows read before the failure still come first, as they would from the source.
            if (!batch.empty())
                push(std::move(batch), bytes);
            throw;
        }
        if (!batch.empty())
            push(std::move(batch), bytes);
    }

    std::unique_ptr<SheetRowSource> source_;
    Batch batch_;
    size_t next_ = 0;
    Queue queue_; // last: its worker uses the members above
};

} // namespace

std::unique_ptr<SheetRowSource> PrefetchRows(std::unique_ptr<SheetRowSource> source)
{
    return std::make_unique<PrefetchedRows>(std::move(source));
}

} // namespace kurovane
