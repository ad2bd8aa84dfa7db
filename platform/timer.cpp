// SPDX-License-Identifier: GPL-3.0-or-later
#include "timer.h"

#include "handler_dispatch.h"

#include <QTimer>

TTimer::TTimer(QTimer* timer) : timer_(timer)
{
    timer_->setSingleShot(false);
    timer_->setTimerType(Qt::PreciseTimer);
    // FireTick runs the same Tick(), without touching the countdown.
    QObject::connect(timer_, &QTimer::timeout, [this] { Tick(); });
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled_)
        StartCountdown();
    else
        timer_->stop();
}

void TTimer::SetInterval(int milliseconds)
{
    if (milliseconds == interval_)
        return;
    // On a disabled timer the value is merely stored and takes effect with the next
    // SetEnabled(true).
    interval_ = milliseconds;
    if (enabled_)
        StartCountdown();
}

void TTimer::StartCountdown()
{
    // Counts starts, not ticks: the repeating QTimer goes on by itself after each timeout.
    ++countdownStarts_;
    timer_->start(interval_);
}

void TTimer::Tick() { RunTimerHandler(OnTimer, this); }
