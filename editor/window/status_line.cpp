// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/status_line.h"

#include "platform/spoken_notice.h"

#include <QResizeEvent>

#include <algorithm>

TStatusLine::TStatusLine(QWidget* parent) : QLabel(parent), notice_(new TSpokenNotice(parent))
{
    setAccessibleDescription(QStringLiteral("Statuszeile"));
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setWordWrap(true);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    policy.setHeightForWidth(false);
    setSizePolicy(policy);
}

void TStatusLine::Show(const QString& text) { setText(text); }

void TStatusLine::Announce(const QString& text)
{
    setText(text);
    // Orca drops the name change of a label without the focus.
    notice_->Say(text);
}

void TStatusLine::Withdraw(const QString& text)
{
    if (!text.isEmpty() && this->text() == text)
        setText({});
}

QSize TStatusLine::sizeHint() const
{
    // The status bar gives an empty line its one line of room.
    if (text().isEmpty())
        return {1, 0};
    // Until the status bar has laid the line out anew, the bar's width is
    // nearer the line's than the line's own.
    const int bar = parentWidget() ? parentWidget()->contentsRect().width() : 0;
    return {1, heightForWidth(std::max({width(), bar, 1}))};
}

QSize TStatusLine::minimumSizeHint() const { return sizeHint(); }

void TStatusLine::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (event->oldSize().width() != event->size().width())
        updateGeometry();
}
