// The exported book as other programs show it to readers: kiwix-serve
// serves the ZIM archive and its search finds an article by a word;
// headless Chromium opens the web site from the file system, follows a link
// to an article and plays its video and sound, converted from the book's own
// AVI and WAV. Each is skipped only where its
// program is not installed (the set-up script installs them).

#include "FixtureBook.h"
#include "bookgen/MediaWriter.h"
#include "bookgen/SampleBook.h"
#include "export/BookExport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUrlQuery>
#include <QtTest>

namespace {

// The body of a GET, or nothing when the server does not answer yet.
QByteArray fetch(QNetworkAccessManager& network, const QUrl& url)
{
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    QSignalSpy done(reply, &QNetworkReply::finished);
    if (!reply->isFinished() && !done.wait(30000)) {
        reply->abort();
        reply->deleteLater();
        return {};
    }
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : "";
    reply->deleteLater();
    return body;
}

// A loopback port that nothing listens on now.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The page as Chromium builds it from the file, after its scripts have run.
QString chromiumDom(const QString& file)
{
    QProcess chromium;
    chromium.start("chromium", {"--headless=new", "--no-sandbox", "--disable-gpu",
                                "--virtual-time-budget=10000", "--dump-dom",
                                QUrl::fromLocalFile(file).toString()});
    if (!chromium.waitForFinished(120000)) {
        chromium.kill();
        chromium.waitForFinished();
        return {};
    }
    return QString::fromUtf8(chromium.readAllStandardOutput());
}

// The target of the link whose text is `text`, in the page's own words.
QString hrefOf(const QString& dom, const QString& text)
{
    const QRegularExpression link(QStringLiteral("<a [^>]*href=\"([^\"#]+)\"[^>]*>\\s*%1\\s*</a>")
                                      .arg(QRegularExpression::escape(text)));
    return link.match(dom).captured(1);
}

} // namespace

class TestExportReaders : public QObject {
    Q_OBJECT
private slots:
    void kiwixServeFindsAnArticleByAWord();
    void chromiumReadsTheSite();
};

void TestExportReaders::kiwixServeFindsAnArticleByAWord()
{
    if (QStandardPaths::findExecutable("kiwix-serve").isEmpty())
        QSKIP("kiwix-serve (kiwix-tools) is not installed");
    QTemporaryDir dir;
    const QString book = dir.filePath("sample");
    QVERIFY(SampleBook::write(book));
    const QString zim = dir.filePath("fish.zim");
    QVERIFY(BookExport::run(BookExport::Zim, book, book + "/media\\", zim).written);

    const quint16 port = freePort();
    QVERIFY(port != 0);
    QProcess server;
    server.start("kiwix-serve", {"--address", "127.0.0.1", "--port", QString::number(port), zim});
    QVERIFY(server.waitForStarted());
    const auto stop = qScopeGuard([&server] {
        server.kill();
        server.waitForFinished();
    });

    QUrl search(QStringLiteral("http://127.0.0.1:%1/search").arg(port));
    search.setQuery(QUrlQuery{{"content", "fish"}, {"pattern", "окунь"}});
    QNetworkAccessManager network;
    QString results;
    QTRY_VERIFY_WITH_TIMEOUT(!(results = QString::fromUtf8(fetch(network, search))).isEmpty(),
                             60000);
    // The perch's own article among the results, by its title.
    const QRegularExpression perch(
        QStringLiteral("<a href=\"/fish/(a\\d+\\.html)\">\\s*Окунь\\s*</a>"));
    const QString page = perch.match(results).captured(1);
    QVERIFY2(!page.isEmpty(), qPrintable(results.right(3000)));
    const QString article = QString::fromUtf8(
        fetch(network, QUrl(QStringLiteral("http://127.0.0.1:%1/fish/%2").arg(port).arg(page))));
    QVERIFY(article.contains("<title>Окунь</title>"));
}

void TestExportReaders::chromiumReadsTheSite()
{
    if (QStandardPaths::findExecutable("chromium").isEmpty())
        QSKIP("chromium is not installed");
    FixtureBook book;
    const QString first = QStringLiteral("Поклёвка на видео, звон и вторая статья.");
    book.addArticle("1.", "Начало", first);
    book.addArticle("2.", "Вторая", "Вторая статья.");
    book.addLink(QStringLiteral("1,M,0,8,bite.avi"));
    book.addLink(QStringLiteral("1,M,18,22,bell.wav"));
    book.addLink(QStringLiteral("1,A,25,31,#2."));
    // The book's own formats, which browsers do not play: the export converts them.
    book.addMediaFile("bite.avi", MediaWriter::mjpegAvi(64, 48, 10, 10));
    book.addMediaFile("bell.wav", MediaWriter::wav(500));
    book.setConfig(FixtureBook::wholeConfig(book.mediaFolder()));
    book.write();

    QTemporaryDir out;
    const QString site = out.filePath("site");
    const ExportSummary s =
        BookExport::run(BookExport::Html, book.folder(), book.mediaFolder() + '\\', site);
    QVERIFY2(s.written, qPrintable(s.failure));

    // The contents page, from the file system; its link to the first article
    // followed as the browser resolves it.
    const QString contents = chromiumDom(site + "/index.html");
    const QString href = hrefOf(contents, "1. Начало"); // numbered as in the tree
    QVERIFY2(!href.isEmpty(), qPrintable(contents));
    const QUrl articleUrl = QUrl::fromLocalFile(site + "/index.html").resolved(QUrl(href));
    const QString article = chromiumDom(articleUrl.toLocalFile());
    QVERIFY2(article.contains("<title>Начало</title>"), qPrintable(article));
    QVERIFY(article.contains("<video"));
    QVERIFY(article.contains("<audio"));

    // The same page with a probe that reports how far the video and the sound loaded.
    QFile page(articleUrl.toLocalFile());
    QVERIFY(page.open(QIODevice::ReadOnly));
    QString probe = QString::fromUtf8(page.readAll());
    probe.replace("</body>",
                  "<script>const v = document.querySelector('video');"
                  "const a = document.querySelector('audio');"
                  "const show = () => { document.title = 'ready ' + Math.min(v.readyState, "
                  "a.readyState); };"
                  "v.addEventListener('loadeddata', show); a.addEventListener('loadeddata', show);"
                  "show();</script></body>");
    const QString probePath = QFileInfo(articleUrl.toLocalFile()).path() + "/probe.html";
    QFile probeFile(probePath);
    QVERIFY(probeFile.open(QIODevice::WriteOnly));
    probeFile.write(probe.toUtf8());
    probeFile.close();
    const QRegularExpression state(QStringLiteral("<title>ready (\\d)</title>"));
    const QString probed = chromiumDom(probePath);
    const QRegularExpressionMatch m = state.match(probed);
    QVERIFY2(m.hasMatch(), qPrintable(probed));
    QVERIFY2(m.captured(1).toInt() >= 2, qPrintable(m.captured(0))); // HAVE_CURRENT_DATA
}

QTEST_MAIN(TestExportReaders)
#include "tst_exportreaders.moc"
