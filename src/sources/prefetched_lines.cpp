#include "sources/prefetched_lines.h"

#include "sources/ahead_queue.h"

#include <vector>

namespace kurovane {
namespace {

class PrefetchedLines : public SheetLines {
public:
    explicit PrefetchedLines(std::unique_ptr<SheetLines> source)
        : source_(std::move(source)), queue_([this](const Queue::Push& push) { Read(push); })
    {
    }

    bool Next(std::string& line) override
    {
        if (next_ == batch_.size()) {
            next_ = 0;
            if (!queue_.Take(batch_))
                return false;
        }
        Line& taken = batch_[next_++];
        line = std::move(taken.text);
        lastLineReplaced_ = taken.replaced;
        return true;
    }

    // Set by the worker before its last batch; read only once Next has said there are no more.
    int SkippedPoints() const override { return skippedPoints_; }

private:
    struct Line {
        std::string text;
        bool replaced;
    };
    using Batch = std::vector<Line>;
    using Queue = AheadQueue<Batch>;

    static constexpr size_t kBatchLines = 512;
    static constexpr size_t kBatchBytes = size_t{256} << 10;

    void Read(const Queue::Push& push)
    {
        Batch batch;
        size_t bytes = 0;
        std::string line;
        try {
            while (source_->Next(line)) {
                bytes += line.size() + sizeof(Line);
                batch.push_back({std::move(line), source_->LastLineReplaced()});
                if ((batch.size() >= kBatchLines || bytes >= kBatchBytes) &&
                    !push(std::exchange(batch, {}), std::exchange(bytes, 0)))
                    return;
            }
            skippedPoints_ = source_->SkippedPoints();
        } catch (...) {
            // The lines read before the failure still come first, as they would from the source.
            if (!batch.empty())
                push(std::move(batch), bytes);
            throw;
        }
        if (!batch.empty())
            push(std::move(batch), bytes);
    }

    std::unique_ptr<SheetLines> source_;
    int skippedPoints_ = 0;
    Batch batch_;
    size_t next_ = 0;
    Queue queue_; // last: its worker uses the members above
};

} // namespace

std::unique_ptr<SheetLines> PrefetchLines(std::unique_ptr<SheetLines> source)
{
    return std::make_unique<PrefetchedLines>(std::move(source));
}

} // namespace kurovane
