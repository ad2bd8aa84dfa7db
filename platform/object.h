// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Base of everything that can be the sender of an event.
class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
