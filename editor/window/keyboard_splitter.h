// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSplitter>

// A splitter whose handles take the focus with Tab and move with the arrow
// keys, for those who work without a mouse.
class TKeyboardSplitter : public QSplitter {
    Q_OBJECT
public:
    // `name` says to a screen reader what the handle divides.
    TKeyboardSplitter(Qt::Orientation orientation, const QString& name, QWidget* parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;

private:
    QString name_;
};
