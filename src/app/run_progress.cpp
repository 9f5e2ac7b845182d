// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_progress.h"

#include "app/qt_text.h"
#include "model/messages.h"
#include "ui/run_buttons.h"

#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>

#include <algorithm>

namespace kurovane {
namespace {

// Keeps the counts of each command's run and draws the run begun last as a line of text over a
// bar. Started, Ended, SetUnits, SetBytes and StepAside change the stored state and then call
// Refresh, which shows, hides or redraws the area from it. Refresh(false) may skip a redraw that
// follows the last one too closely; Refresh(true) may not. Started must come before a run's
// counts, because it clears them.
constexpr int kShowAfterMs = 500;
constexpr int kRedrawEveryMs = 50; // rows can come by the thousand a second

} // namespace

RunProgress::RunProgress(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(Text(msg::kHintStop));
    text_ = new QLabel(this);
    text_->setObjectName("ProgressText");
    text_->setGeometry(0, 0, 156, 13);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("ProgressBar");
    bar_->setGeometry(0, 15, 156, 8);
    bar_->setTextVisible(false);
    // One shot for each wait: if a younger run has taken the area by then, Refresh starts the
    // timer again.
    delay_.setSingleShot(true);
    connect(&delay_, &QTimer::timeout, this, [this] { Refresh(true); });
    hide();
}

std::optional<CommandButton> RunProgress::Shown() const
{
    if (runs_.empty())
        return std::nullopt;
    return runs_.back();
}

void RunProgress::Started(CommandButton button)
{
    // The state outlives its run, so counts left by the same command's last run must go before
    // this one is drawn.
    State& state = Of(button);
    state = State();
    state.started.start();
    runs_.push_back(button);
    Refresh(true);
}

void RunProgress::Ended(CommandButton button)
{
    // With an outer and a nested run going, ending the nested one brings back the outer with its
    // own counts and start time.
    runs_.erase(std::remove(runs_.begin(), runs_.end(), button), runs_.end());
    Refresh(true);
}

void RunProgress::SetUnits(CommandButton button, int64_t done, int64_t total)
{
    State& state = Of(button);
    state.done = done;
    state.total = total;
    Refresh(false);
}

void RunProgress::SetBytes(CommandButton button, int64_t done, int64_t total)
{
    State& state = Of(button);
    state.bytesDone = done;
    state.bytesTotal = total;
    Refresh(false);
}

void RunProgress::StepAside(bool aside)
{
    // A count, not a flag, so that boxes may overlap; each true needs its false.
    boxesOpen_ += aside ? 1 : -1;
    Refresh(true);
}

void RunProgress::Refresh(bool now)
{
    const std::optional<CommandButton> shown = Shown();
    if (!shown || boxesOpen_ > 0) {
        delay_.stop();
        hide();
        return;
    }
    const State& state = Of(*shown);
    // A run 120 ms old is looked at again after 380 ms. Nothing is hidden here, so an outer run's
    // last drawing stays while a nested one is still young.
    if (const qint64 waited = state.started.elapsed(); waited < kShowAfterMs) {
        if (!delay_.isActive())
            delay_.start(static_cast<int>(kShowAfterMs - waited));
        return;
    }
    if (!now && isVisible() && lastDrawn_.isValid() && lastDrawn_.elapsed() < kRedrawEveryMs)
        return;
    lastDrawn_.start();

    QString text;
    if (state.done > 0 || state.total > 0)
        text = QString::fromStdString(CountText(*shown, state.done, state.total));
    // The bytes where the strip has room for them; the bar shows their share either way.
    if (state.bytesTotal > 0) {
        const QString withBytes = text + "  " + QString::fromStdString(BytesText(state.bytesDone, state.bytesTotal));
        if (text_->fontMetrics().horizontalAdvance(withBytes) <= text_->width())
            text = withBytes;
    }
    text_->setText(text);

    // The bar follows the bytes where known, else the units; with neither it only shows life.
    const auto [done, total] = state.bytesTotal > 0 ? std::pair{state.bytesDone, state.bytesTotal}
                                                    : std::pair{state.done, state.total};
    // In thousandths, 2400 of 5800 gives 413; byte counts themselves could pass the bar's int
    // range. A done beyond total stays at 1000.
    if (total > 0) {
        bar_->setRange(0, 1000);
        bar_->setValue(static_cast<int>(std::clamp<int64_t>(done * 1000 / total, 0, 1000)));
    } else {
        bar_->setRange(0, 0);
    }
    show();
}

void RunProgress::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit StopClicked();
}

} // namespace kurovane
