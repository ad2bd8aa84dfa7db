// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A static inside the function is made at first use, whatever the order in which other files'
// globals start.
std::function<void(const QString&)>& Listener()
{
    static std::function<void(const QString&)> listener;
    return listener;
}

QAccessibleInterface* NoticeAccessibility(const QString&, QObject* object)
{
    // Null for other objects leaves them to Qt's other factories.
    if (auto* notice = dynamic_cast<TSpokenNotice*>(object))
        return new QAccessibleWidget(notice, QAccessible::Notification);
    return nullptr;
}

}  // namespace

TSpokenNotice::TSpokenNotice(QWidget* parent) : QWidget(parent)
{
    // The static's initialiser runs once, so many notices share one installed factory.
    static const bool installed = (QAccessible::installFactory(NoticeAccessibility), true);
    (void)installed;
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void TSpokenNotice::Say(const QString& text)
{
    if (Listener()) {
        Listener()(text);
        return;
    }
    // Being shown is the event that a screen reader reads.
    hide();
    // The name is set while hidden, so it is in place when show() raises the event; without the
    // hide() a second call would show nothing new.
    setAccessibleName(text);
    show();
}

namespace spoken_notice_seam {

void Listen(std::function<void(const QString&)> listener) { Listener() = std::move(listener); }

}  // namespace spoken_notice_seam
