// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/photo_download.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Fetches one web address and reports the outcome once through Finished. Start connects the
// reply's signals, Take gathers the bytes as they come and restarts the stall timer, and Done ends
// a download that went well. Timeouts, refusals, network errors and a cancel go through Fail.
// Whichever of Done and Fail ends the download first sets finished_, which turns later calls of
// both into no-ops; nothing sets it back, so an object serves one download.
QString Megabytes(qint64 bytes) { return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024)); }

QString RedirectRefused(const QUrl& to)
{
    return QStringLiteral("Der Server leitet zu „%1“ weiter; Bilder kommen nur von http- und https-Adressen.")
        .arg(to.toDisplayString());
}

QString ReplyError(QNetworkReply& reply)
{
    // Qt itself follows no redirect to another scheme; say so as for one
    // that the redirected signal refuses.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400 && reply.hasRawHeader("Location")) {
        // Location may be relative, so it is resolved against the address that sent it: "b.jpg" in
        // answer to /x/a.jpg becomes /x/b.jpg on the same host.
        const QUrl to = reply.url().resolved(QUrl::fromEncoded(reply.rawHeader("Location")));
        if (!IsWebAddress(to))
            return RedirectRefused(to);
    }
    // Asked before the switch, as Qt sets an error for these statuses too and the server's own
    // number tells the user more.
    if (status >= 400)
        return QStringLiteral("Der Server antwortet mit dem Fehler %1 (%2).")
            .arg(status)
            .arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("Der Server nimmt keine Verbindung an.");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("Den Server gibt es nicht (oder es fehlt die Verbindung ins Netz).");
    case QNetworkReply::RemoteHostClosedError: return QStringLiteral("Der Server hat die Verbindung vorzeitig beendet.");
    case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("Die sichere Verbindung zum Server ist gescheitert.");
    case QNetworkReply::TooManyRedirectsError: return QStringLiteral("Der Server leitet zu oft weiter.");
    default: return QStringLiteral("Das Laden ist gescheitert (%1).").arg(reply.errorString());
    }
}

}  // namespace

bool IsWebAddress(const QUrl& url)
{
    // QUrl keeps the scheme in lower case, so "HTTP" passes as well.
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

TPhotoDownload::TPhotoDownload(TDownloadLimits limits, QObject* parent) : QObject(parent), limits_(limits)
{
    // With this policy Qt waits at a redirect until redirectAllowed is emitted, which the handler
    // in Start does for web addresses.
    network_.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    stall_.setSingleShot(true);
    total_.setSingleShot(true);
    connect(&stall_, &QTimer::timeout, this,
            [this] { Fail(QStringLiteral("Der Server schickt nichts mehr (Zeitgrenze %1 s).").arg(limits_.stallMilliseconds / 1000)); });
    connect(&total_, &QTimer::timeout, this,
            [this] { Fail(QStringLiteral("Das Laden dauert zu lange (Zeitgrenze %1 s).").arg(limits_.totalMilliseconds / 1000)); });
}

TPhotoDownload::~TPhotoDownload()
{
    if (reply_) {
        // abort() emits finished before it returns; disconnected first, it cannot call Done from
        // the destructor.
        reply_->disconnect(this);
        reply_->abort();
    }
}

void TPhotoDownload::Start(const QUrl& url)
{
    if (!IsWebAddress(url)) {
        const QString shown = url.toDisplayString();
        // Goes through the event loop so that Finished does not come inside Start; with `this` as
        // context the call is dropped if the object is deleted first.
        QTimer::singleShot(0, this, [this, shown] {
            Fail(QStringLiteral("„%1“ ist keine http- oder https-Adresse.").arg(shown));
        });
        return;
    }
    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(5);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Wildrix-Katalog"));
    reply_ = network_.get(request);
    // No redirect leads to a file of this computer or anywhere but the web.
    connect(reply_, &QNetworkReply::redirected, this, [this](const QUrl& to) {
        if (IsWebAddress(to))
            emit reply_->redirectAllowed();
        else
            Fail(RedirectRefused(to));
    });
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        // Without a Content-Length this is 0 and passes; the bound is then kept by Take, which
        // counts the bytes received.
        const qint64 declared = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (declared > limits_.maxBytes)
            Fail(QStringLiteral("Das Bild ist %1 MB groß; übernommen werden höchstens %2 MB.")
                     .arg(Megabytes(declared), Megabytes(limits_.maxBytes)));
    });
    connect(reply_, &QNetworkReply::readyRead, this, &TPhotoDownload::Take);
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (!finished_)
            emit Progress(received, total > 0 ? total : -1);
    });
    connect(reply_, &QNetworkReply::finished, this, &TPhotoDownload::Done);
    stall_.start(limits_.stallMilliseconds);
    // Unlike stall_, this timer is not restarted by arriving bytes, so a server that sends a
    // trickle is cut off too.
    total_.start(limits_.totalMilliseconds);
}

void TPhotoDownload::Cancel()
{
    // Before Start there is no reply to abort, and Finished still goes out, within this call.
    Fail({});
}

void TPhotoDownload::Take()
{
    if (finished_ || !reply_)
        return;
    stall_.start(limits_.stallMilliseconds);
    // One byte beyond the bound is enough to know it is too large.
    bytes_ += reply_->read(limits_.maxBytes + 1 - bytes_.size());
    // With a bound of 10 bytes and 8 held, the read asks for 3: 11 held are refused, exactly 10
    // pass.
    if (bytes_.size() > limits_.maxBytes)
        Fail(QStringLiteral("Das Bild ist größer als %1 MB.").arg(Megabytes(limits_.maxBytes)));
}

void TPhotoDownload::Done()
{
    if (finished_)
        return;
    if (reply_->error() != QNetworkReply::NoError) {
        Fail(ReplyError(*reply_));
        return;
    }
    // Fetches what is still buffered in the reply. This may pass the bound and end in Fail, hence
    // the second look at finished_.
    Take();
    if (finished_)
        return;
    // Set before the signal, so that a slot calling Cancel does not bring a second Finished.
    finished_ = true;
    stall_.stop();
    total_.stop();
    reply_->deleteLater();
    emit Finished(bytes_, {});
}

void TPhotoDownload::Fail(const QString& error)
{
    if (finished_)
        return;
    finished_ = true;
    stall_.stop();
    total_.stop();
    if (reply_) {
        // As in the destructor, abort() would otherwise call back into Done. The reply is deleted
        // later because Fail may be running inside one of its signals.
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    bytes_.clear();
    emit Finished({}, error);
}
