// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

// A picture fetched from the web is input from anywhere: bounded in size
// and time, and only ever from http or https, redirects included.
struct TDownloadLimits {
    qint64 maxBytes = 64 * 1024 * 1024;
    int stallMilliseconds = 20000;   // without a byte arriving
    int totalMilliseconds = 120000;  // for the whole download
};

// Fetches one picture, such as one dragged from a web browser, on the
// calling thread's event loop. Whether the bytes are a picture is for the
// import to judge.
class TPhotoDownload : public QObject {
    Q_OBJECT
public:
    explicit TPhotoDownload(TDownloadLimits limits = {}, QObject* parent = nullptr);
    ~TPhotoDownload() override;

    // Finished comes later, also when `url` is refused at once.
    void Start(const QUrl& url);
    void Cancel();

signals:
    // `total` is -1 while the server has not said.
    void Progress(qint64 received, qint64 total);
    // The bytes, or a German reason; both empty when it was cancelled.
    void Finished(const QByteArray& bytes, const QString& error);

private:
    void Take();
    void Done();
    void Fail(const QString& error);

    TDownloadLimits limits_;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    QByteArray bytes_;
    QTimer stall_;
    QTimer total_;
    bool finished_ = false;
};

// Whether a dragged or pasted address is one TPhotoDownload fetches.
bool IsWebAddress(const QUrl& url);
