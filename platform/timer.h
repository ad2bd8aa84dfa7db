// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "object.h"

class QTimer;
class TTimer;

namespace test_seam {
void FireTick(TTimer& timer);
int CountdownStarts(const TTimer& timer);
}  // namespace test_seam

// While enabled, runs OnTimer after each interval. Enabling an enabled timer
// or setting the interval it already has changes nothing; another interval
// on an enabled timer restarts its countdown.
class TTimer : public TObject {
public:
    explicit TTimer(QTimer* timer);

    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    void SetInterval(int milliseconds);
    int Interval() const { return interval_; }

    TNotifyEvent OnTimer;

private:
    friend void test_seam::FireTick(TTimer& timer);
    friend int test_seam::CountdownStarts(const TTimer& timer);

    void StartCountdown();
    void Tick();

    QTimer* timer_;
    bool enabled_ = false;
    int interval_ = 1000;
    int countdownStarts_ = 0;
};
