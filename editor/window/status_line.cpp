// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/status_line.h"

#include "editor/window/screen_reader.h"

#include <QAccessible>

TStatusLine::TStatusLine(QWidget* parent) : QLabel(parent)
{
    setAccessibleDescription(QStringLiteral("Statuszeile"));
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
}

void TStatusLine::Show(const QString& text) { setText(text); }

void TStatusLine::Announce(const QString& text)
{
    setText(text);
    // Qt 6.4 has no announcement event. Over AT-SPI the words travel as the
    // name change that QLabel sends; the alert marks what must be heard at
    // once, for bridges that pass alerts on (Qt 6.4's AT-SPI one does not).
    if (!ScreenReaderListens())
        return;
    QAccessibleEvent alert(this, QAccessible::Alert);
    TellScreenReader(alert);
}
