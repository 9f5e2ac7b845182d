// SPDX-License-Identifier: GPL-3.0-or-later
// The progress area in the free strip at the bottom left: how far the running command is, shown
// once a run has lasted half a second. A click on it asks that run to stop.
#pragma once

#include "ui/command_button.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;

namespace kurovane {

class RunProgress : public QWidget {
    Q_OBJECT

public:
    explicit RunProgress(QWidget* parent);

    void Started(CommandButton button);
    void Ended(CommandButton button);
    void SetUnits(CommandButton button, int64_t done, int64_t total);
    void SetBytes(CommandButton button, int64_t done, int64_t total);
    // A message box is open (a run's report, an error): the area steps aside until it closes,
    // so a finished run is not shown as if still going.
    void StepAside(bool aside);

    // The run the area stands for: the one begun last of those still going.
    std::optional<CommandButton> Shown() const;

signals:
    void StopClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct State {
        QElapsedTimer started;
        int64_t done = 0, total = 0, bytesDone = 0, bytesTotal = 0;
    };
    State& Of(CommandButton button) { return states_[static_cast<size_t>(button)]; }
    void Refresh(bool now);

    QLabel* text_;
    QProgressBar* bar_;
    QTimer delay_;
    QElapsedTimer lastDrawn_;
    std::array<State, 3> states_;
    std::vector<CommandButton> runs_; // in the order begun; nested runs end first
    int boxesOpen_ = 0;
};

} // namespace kurovane
