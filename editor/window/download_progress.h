// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

class QWidget;

// Fetches the picture at `url` while a progress dialog shows how far it got
// and offers to cancel; the window stays responsive. Returns the bytes, or
// none with `error` saying why in German (empty when the user cancelled).
QByteArray DownloadWithProgress(QWidget* parent, const QUrl& url, QString* error);
