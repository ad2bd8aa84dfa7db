// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/photo_download.h"
#include "editor/model/photo_import.h"
#include "tests/editor/test_http_server.h"
#include "tests/fixtures/jpeg_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// Runs TPhotoDownload against a local test server and checks the bytes or the German reason it
// ends with. Download starts one transfer, turns the event loop until Finished arrives, and
// returns what the signals brought as a TResult. The tests differ in the address, the limits and
// whether the transfer is cancelled on the way. The last one hands the fetched bytes on to the
// import.
struct TResult {
    QByteArray bytes;
    QString error;
    int progress = 0;
    bool done = false;
};

TResult Download(const QUrl& url, TDownloadLimits limits = {}, bool cancel = false)
{
    TPhotoDownload download(limits);
    TResult result;
    // Both signals are connected before Start, so that an early one is not missed. Cancel is
    // called from inside Progress, that is, while the download is still signalling.
    QObject::connect(&download, &TPhotoDownload::Progress, [&](qint64, qint64) {
        ++result.progress;
        if (cancel)
            download.Cancel();
    });
    QObject::connect(&download, &TPhotoDownload::Finished, [&](const QByteArray& bytes, const QString& error) {
        result.bytes = bytes;
        result.error = error;
        result.done = true;
    });
    download.Start(url);
    QElapsedTimer waited;
    waited.start();
    // The signals need a running event loop, and the test has none of its own. After 20 seconds it
    // gives up, so that a download which never finishes fails the check below instead of hanging
    // the run.
    while (!result.done && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(result.done) << url.toString().toStdString();
    return result;
}

// What a browser's drag names is fetched only from the web, within bounds of
// size and time, and every failure says why in German.
TEST(PhotoDownload, FetchesFromTheWebWithinItsBoundsAndSaysWhyItFailed)
{
    TTestHttpServer server;
    const QByteArray jpeg = QByteArray::fromStdString(EncodeTestJpeg({}));
    server.Serve("/bilder/elch.jpg", jpeg, "image/jpeg");
    // The target has no host, so it must be resolved against the address first asked for.
    server.Respond("/weiter", "HTTP/1.1 302 Found\r\nLocation: /bilder/elch.jpg\r\nContent-Length: 0\r\n\r\n");
    server.Respond("/datei", "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n");
    // Announces 900 MB but sends four bytes, so the refusal has to come from the announced length;
    // /endlos is refused for what has arrived.
    server.Respond("/riesig", "HTTP/1.1 200 OK\r\nContent-Length: 900000000\r\n\r\nxxxx");
    server.Respond("/endlos", "endless");
    server.Respond("/still", "silent");

    for (const char* path : {"/bilder/elch.jpg", "/weiter"}) {
        const TResult fetched = Download(server.Url(QString::fromLatin1(path)));
        EXPECT_EQ(fetched.error.toStdString(), "") << path;
        EXPECT_EQ(fetched.bytes, jpeg) << path;
        EXPECT_GT(fetched.progress, 0) << path;
    }

    // The stall limit of 1 second lies well below the total of 5, so the silent server runs into
    // the stall first and gets its own message.
    TDownloadLimits tight;
    tight.maxBytes = 1024 * 1024;
    tight.stallMilliseconds = 1000;
    tight.totalMilliseconds = 5000;
    const struct {
        QUrl url;
        const char* says;
    } failures[] = {
        {server.Url(QStringLiteral("/fehlt.jpg")), "Fehler 404"},
        {server.Url(QStringLiteral("/datei")), "leitet zu „file:///etc/passwd“ weiter"},
        {server.Url(QStringLiteral("/riesig")), "höchstens 1 MB"},
        {server.Url(QStringLiteral("/endlos")), "größer als 1 MB"},
        {server.Url(QStringLiteral("/still")), "schickt nichts mehr"},
        {QUrl(QStringLiteral("ftp://127.0.0.1/elch.jpg")), "keine http- oder https-Adresse"},
        {QUrl(QStringLiteral("http://127.0.0.1:1/elch.jpg")), "keine Verbindung"},
    };
    for (const auto& f : failures) {
        const TResult failed = Download(f.url, tight);
        EXPECT_TRUE(failed.bytes.isEmpty()) << f.says;
        EXPECT_TRUE(failed.error.contains(QString::fromUtf8(f.says))) << failed.error.toStdString();
    }

    // A cancel finishes with neither bytes nor an error, which tells it apart from a failure. The
    // default limits keep the tight ones from ending it first.
    const TResult cancelled = Download(server.Url(QStringLiteral("/endlos")), {}, true);
    EXPECT_TRUE(cancelled.bytes.isEmpty());
    EXPECT_TRUE(cancelled.error.isEmpty()) << cancelled.error.toStdString();
}

// The bytes are whatever the server sent: the import judges them by their
// content, not by the server's word.
TEST(PhotoDownload, BytesThatAreNoPictureAreRefusedByTheImport)
{
    TTestHttpServer server;
    server.Serve("/bild.png", "<html>kein Bild</html>", "image/png");
    const TResult fetched = Download(server.Url(QStringLiteral("/bild.png")));
    // The download succeeds although the body is no PNG; the refusal comes from the import.
    ASSERT_TRUE(fetched.error.isEmpty());
    const TImportedPhoto photo = ImportPictureBytes(fetched.bytes, "Bild");
    EXPECT_TRUE(photo.jpeg.isEmpty());
    EXPECT_FALSE(photo.error.isEmpty());
}

}  // namespace
