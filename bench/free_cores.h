// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How many of the machine's cores the other programs left while a piece of
// work ran: the system's busy time over all cores (/proc/stat) less this
// process's own, over the time that passed.
class TFreeCores {
public:
    TFreeCores();  // starts counting
    // The cores free on average since construction; NaN where the system
    // does not tell.
    double Free() const;

private:
    struct TCounts {
        double busy = -1;  // seconds of all cores, -1 when unknown
        double own = 0, wall = 0;
        int cores = 0;
    };
    static TCounts Now();
    TCounts start_;
};
