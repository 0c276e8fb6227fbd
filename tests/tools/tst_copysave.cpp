/*
 * Drives the copy and save commands end to end. Each test seeds a CommandsOnHost fixture with an
 * article and a note, sets selections and pop-up visibility on its ViewsHost, queues dialog
 * answers in FakeDialogs, then fires a command by its item name through trigger(). Results are
 * read back from the system clipboard, from files in the host's folder, and from the save requests
 * and messages that FakeDialogs recorded. init() installs the dialog fake and builds a new fixture
 * before every test function, and cleanup() drops the fixture, so each test starts from fresh
 * views and an empty answer queue.
 */
#include "FakeDialogs.h"
#include "formats/AtomicFile.h"
#include "formats/Cp1251.h"
#include "media/MediaFailure.h"
#include "media/PictureSave.h"
#include "tools/CopySaveCommands.h"
#include "tst_copysave_support.h"

#include <QAction>
#include <QClipboard>
#include <QMimeData>
#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace copysave;

namespace {
// Article text with CRLF breaks, guillemets and Cyrillic letters, so the clipboard, RTF and CP1251
// paths all meet non-ASCII, multi-line content. Many rows select single words out of it.
const QString kArticle = QStringLiteral("Река течёт.\r\nЩука в «траве».\r\nКонец");
// Text of the pop-up view. Rows that expect it show that a command took the pop-up's whole text
// rather than the article's.
const QString kNote = QStringLiteral("Заметка\r\nТекст заметки.");
} // namespace

// The commands through the menu items and toolbar button they are connected
// to, over an article view and a stand-in for the note pop-up.
class TestCopySave : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void copy_data();
    void copy();
    void emptyTextCopiesNothing();
    void save_data();
    void save();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void failedWriteIsReported();
    void charactersBeyondTheEncoding_data();
    void charactersBeyondTheEncoding();
    void mediaSave_data();
    void mediaSave();
    void missingMediaIsReported();
    void pictureLinkUsesPictureSave();

private:
    void trigger(const QString& item);
    void setUp(const QString& articleSelection, bool popupShown, const QString& popupSelection);

    // Holds the recorded dialog calls and the queued answers. It is replaced by install() in each
    // init().
    FakeDialogs* m_dialogs = nullptr;
    // Owns the host views and the commands connected to them. It is reset after every test.
    std::unique_ptr<CommandsOnHost> m_fixture;
    // Points into m_fixture, so it is nulled in cleanup() before the fixture is destroyed.
    ViewsHost* m_host = nullptr;
};

void TestCopySave::init()
{
    m_dialogs = FakeDialogs::install();
    m_fixture = std::make_unique<CommandsOnHost>(kArticle, kNote);
    m_host = &m_fixture->host;
}

void TestCopySave::cleanup()
{
    // Cleared first so that no pointer into the fixture outlives it.
    m_host = nullptr;
    m_fixture.reset();
}

void TestCopySave::trigger(const QString& item)
{
    m_fixture->trigger(item);
}

void TestCopySave::setUp(const QString& articleSelection, bool popupShown,
                         const QString& popupSelection)
{
    // Rows pass an empty string where no selection is wanted, and their expectations treat that as
    // nothing selected.
    ViewsHost::selectWord(m_host->article, articleSelection);
    ViewsHost::selectWord(&m_host->popup, popupSelection);
    // Only this flag decides whether the pop-up counts. Its selection is set either way.
    m_host->popupShown = popupShown;
}

void TestCopySave::copy_data()
{
    // Each row names the item to trigger, the selections to make, and the exact clipboard text
    // expected. CopyToClipBrd always takes the article. tCmd(1) follows the pop-up when it is
    // shown, and takes the whole note when nothing is selected there.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("articleSelection");
    QTest::addColumn<bool>("popupShown");
    QTest::addColumn<QString>("popupSelection");
    QTest::addColumn<QString>("expected");

    QTest::newRow("file menu, whole article") << "CopyToClipBrd"
                                              << "" << false << "" << kArticle;
    QTest::newRow("toolbar, selection") << "TBr(10)"
                                        << "Щука" << false << ""
                                        << "Щука";
    QTest::newRow("file menu ignores the pop-up") << "CopyToClipBrd"
                                                  << "" << true << "Текст" << kArticle;
    QTest::newRow("tree menu, whole article") << "Cmd(3)"
                                              << "" << false << "" << kArticle;
    // A selection spanning the CRLF must reach the clipboard with the CRLF intact. The RTF and
    // HTML forms are compared against its LF version.
    QTest::newRow("tree menu, selection over a break") << "Cmd(3)"
                                                       << "течёт.\r\nЩука" << false << ""
                                                       << "течёт.\r\nЩука";
    QTest::newRow("text menu, article selection") << "tCmd(1)"
                                                  << "Конец" << false << ""
                                                  << "Конец";
    // An article selection is present but loses to the shown pop-up's selection.
    QTest::newRow("pop-up, its selection") << "tCmd(1)"
                                           << "Щука" << true << "Текст"
                                           << "Текст";
    QTest::newRow("pop-up, nothing selected in it") << "tCmd(1)"
                                                    << "Щука" << true << "" << kNote;
}

void TestCopySave::copy()
{
    QFETCH(QString, item);
    QFETCH(QString, articleSelection);
    QFETCH(bool, popupShown);
    QFETCH(QString, popupSelection);
    QFETCH(QString, expected);
    setUp(articleSelection, popupShown, popupSelection);
    // Cleared so that a stale clipboard cannot satisfy the comparison.
    QGuiApplication::clipboard()->clear();

    trigger(item);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), expected);
    // The RTF form must be a real RTF document, and its plain text as parsed by rtfText() must
    // match the expectation with CRLF turned into LF.
    const QByteArray rtf = data->data("text/rtf");
    QVERIFY(rtf.startsWith("{\\rtf1"));
    bool ok = false;
    const QString rtfPlain = rtfText(rtf, &ok);
    QVERIFY2(ok, qPrintable(rtfPlain));
    QCOMPARE(rtfPlain, lf(expected));
    // HTML is judged by what QTextDocument renders from it, so the markup may vary as long as the
    // text matches.
    QTextDocument html;
    html.setHtml(data->html());
    QCOMPARE(html.toPlainText(), lf(expected));
    // Copying never asks or reports anything.
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestCopySave::emptyTextCopiesNothing()
{
    // With no article text, every copy entry point must leave the clipboard untouched. The marker
    // is set again on each pass, so each item is checked on its own.
    m_host->article->setText(QString());
    for (const char* item : {"CopyToClipBrd", "Cmd(3)", "tCmd(1)"}) {
        QGuiApplication::clipboard()->setText("before");
        trigger(item);
        QCOMPARE(QGuiApplication::clipboard()->text(), "before");
    }
}

// filter is the index picked in the dialog, and it decides the format. For SaveToFile and
// SaveSelected the list is text, RTF, all files, so 1 gives CP1251 text, 2 gives RTF and 3 gives
// text. For Cmd(4) and tCmd(2) the list starts at RTF, so 1 is rich and 2 is text. proposedName is
// the name the dialog must offer.
void TestCopySave::save_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("articleSelection");
    QTest::addColumn<bool>("popupShown");
    QTest::addColumn<QString>("popupSelection");
    QTest::addColumn<int>("mediaKind");
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("proposedName");
    QTest::addColumn<bool>("rich");
    QTest::addColumn<QString>("expected");

    const QString txt = "QuilletFile.txt", rtf = "Text.RTF";
    QTest::newRow("article as text, selection ignored")
        << "SaveToFile"
        << "Щука" << false << "" << 0 << "a.txt" << 1 << txt << false << kArticle;
    QTest::newRow("article as rich text")
        << "SaveToFile"
        << "" << false << "" << 0 << "a.rtf" << 2 << txt << true << kArticle;
    // The filter, not the extension of the chosen name, decides the format, so art2.txt is still
    // written as RTF.
    QTest::newRow("RTF filter over a .txt name")
        << "SaveToFile"
        << "" << false << "" << 0 << "art2.txt" << 2 << txt << true << kArticle;
    // With the all-files filter, a.doc is written as plain text.
    QTest::newRow("article, other name: text")
        << "SaveToFile"
        << "" << false << "" << 0 << "a.doc" << 3 << txt << false << kArticle;
    QTest::newRow("selection as text")
        << "SaveSelected"
        << "течёт.\r\nЩука" << false << "" << 0 << "a.txt" << 1 << txt << false << "течёт.\r\nЩука";
    QTest::newRow("selection as rich text")
        << "SaveSelected"
        << "«траве»" << false << "" << 0 << "a.RTF" << 2 << txt << true << "«траве»";
    QTest::newRow("tree menu, whole as rich text")
        << "Cmd(4)"
        << "" << false << "" << 0 << "Text.RTF" << 1 << rtf << true << kArticle;
    QTest::newRow("tree menu, selection as rich text")
        << "Cmd(4)"
        << "Конец" << false << "" << 0 << "b.rtf" << 1 << rtf << true << "Конец";
    QTest::newRow("tree menu, all files: text")
        << "Cmd(4)"
        << "" << false << "" << 0 << "b.txt" << 2 << rtf << false << kArticle;
    QTest::newRow("text menu, no media link")
        << "tCmd(2)"
        << "Щука" << false << "" << 0 << "c.txt" << 2 << rtf << false << "Щука";
    QTest::newRow("pop-up, its whole text")
        << "tCmd(2)"
        << "Щука" << true << "" << 0 << "n.rtf" << 1 << rtf << true << kNote;
    // The article has a media link of kind 1, yet with the pop-up shown and text selected in it,
    // tCmd(2) saves that text and does not save the media.
    QTest::newRow("pop-up, its selection, media link in the article")
        << "tCmd(2)"
        << "" << true << "Текст" << 1 << "n.txt" << 2 << rtf << false << "Текст";
}

void TestCopySave::save()
{
    QFETCH(QString, item);
    QFETCH(QString, articleSelection);
    QFETCH(bool, popupShown);
    QFETCH(QString, popupSelection);
    QFETCH(int, mediaKind);
    QFETCH(QString, chosenName);
    QFETCH(int, filter);
    QFETCH(bool, rich);
    QFETCH(QString, expected);
    setUp(articleSelection, popupShown, popupSelection);
    m_host->mediaKind = mediaKind;
    // Every row has a media path. The rows with kind 0, and the pop-up row, still save text.
    m_host->mediaPath = m_host->folder.filePath("clip.avi");
    const QString path = m_host->folder.filePath(chosenName);
    // The target already holds a longer file, so a save that did not truncate it would leave a
    // tail behind and fail the byte comparison.
    QVERIFY(writeFile(path, "an older and longer file"));
    // The fake save dialog returns this path and filter index in turn.
    m_dialogs->savePaths << path;
    m_dialogs->saveFilters << filter;

    trigger(item);

    QCOMPARE(m_dialogs->saveRequests.size(), 1);
    const Dialogs::SaveRequest& r = m_dialogs->saveRequests[0];
    // Text saves use this title, open in the host folder, and ask before overwriting.
    QCOMPARE(r.title, "Сохранить");
    QTEST(r.fileName, "proposedName");
    QCOMPARE(r.folder, m_host->folder.path());
    QVERIFY(r.confirmOverwrite);
    QVERIFY(m_dialogs->messages.isEmpty());
    const QByteArray bytes = readFile(path);
    if (!rich) {
        // A plain save is the CP1251 bytes of the text followed by exactly one CRLF.
        QCOMPARE(bytes, Cp1251::encode(expected) + "\r\n");
        return;
    }
    // A rich save is RTF that declares code page 1251 and ends with a CRLF after the closing
    // brace.
    QVERIFY(bytes.startsWith("{\\rtf1"));
    QVERIFY(bytes.contains("\\ansicpg1251"));
    QVERIFY(bytes.endsWith("}\r\n"));
    bool ok = false;
    const QString text = rtfText(bytes, &ok);
    QVERIFY2(ok, qPrintable(text));
    QCOMPARE(text, lf(expected));
}

void TestCopySave::cancelWritesNothing_data()
{
    // Each save command runs twice. In one run the dialog is cancelled, and in the other it
    // returns an empty name. Both must count as no choice. The tCmd(2) rows use kind 2, so the
    // media path is the one taken.
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("mediaKind");
    QTest::addColumn<bool>("emptyName");
    for (bool empty : {false, true}) {
        const char* how = empty ? "empty name" : "cancel";
        QTest::addRow("SaveToFile, %s", how) << "SaveToFile" << 0 << empty;
        QTest::addRow("SaveSelected, %s", how) << "SaveSelected" << 0 << empty;
        QTest::addRow("Cmd(4), %s", how) << "Cmd(4)" << 0 << empty;
        QTest::addRow("tCmd(2) over audio, %s", how) << "tCmd(2)" << 2 << empty;
    }
}

void TestCopySave::cancelWritesNothing()
{
    QFETCH(QString, item);
    QFETCH(int, mediaKind);
    QFETCH(bool, emptyName);
    setUp("Щука", false, "");
    m_host->mediaKind = mediaKind;
    m_host->mediaPath = m_host->folder.filePath("song.wav");
    // song.wav is the only file in the folder beforehand. The last check proves that nothing else
    // was created.
    QVERIFY(writeFile(m_host->mediaPath, "RIFF"));
    // nullopt is a cancelled dialog, and an empty QString is a confirmed dialog with no name.
    m_dialogs->savePaths << (emptyName ? std::optional<QString>(QString()) : std::nullopt);

    trigger(item);

    QCOMPARE(m_dialogs->saveRequests.size(), 1);
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(QDir(m_host->folder.path()).entryList(QDir::Files), QStringList{"song.wav"});
}

void TestCopySave::failedWriteIsReported()
{
    // The parent folder does not exist, so the write fails with ENOENT. The report must carry the
    // path and that errno text, and no file may be left in the folder.
    const QString path = m_host->folder.filePath("missing/a.txt");
    m_dialogs->savePaths << path;
    trigger("SaveToFile");
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].icon, QMessageBox::Critical);
    QCOMPARE(m_dialogs->messages[0].title, Dialogs::writeFailureTitle());
    QCOMPARE(m_dialogs->messages[0].text,
             AtomicFile::failureMessage(path, QString::fromLocal8Bit(strerror(ENOENT))));
    QVERIFY(QDir(m_host->folder.path()).entryList(QDir::Files).isEmpty());
}

void TestCopySave::charactersBeyondTheEncoding_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QByteArray>("written"); // empty: no file
    // Only the text filters raise the question. After Yes, each character outside CP1251 becomes
    // ?, while characters that have a CP1251 byte keep that byte.
    QTest::newRow("text, Yes: ? in their place")
        << 1 << QMessageBox::Yes << QByteArray("Omega ? \xE8 ?.\r\n");
    // After No, nothing is written, and the file must not exist at all.
    QTest::newRow("text, No: nothing written") << 3 << QMessageBox::No << QByteArray();
    QTest::newRow("RTF keeps them, no question") << 2 << QMessageBox::NoButton << QByteArray();
}

void TestCopySave::charactersBeyondTheEncoding()
{
    QFETCH(int, filter);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QByteArray, written);
    // Ω and 中 lie outside Windows-1251, while и is inside it.
    m_host->article->setText(QStringLiteral("Omega Ω и 中."));
    const QString path = m_host->folder.filePath("omega.txt");
    m_dialogs->savePaths << path;
    m_dialogs->saveFilters << filter;
    m_dialogs->buttons << answer;

    trigger("SaveToFile");

    const QByteArray bytes = readFile(path);
    // Byte 0x1A must never be written in place of a character, in any format.
    QVERIFY(!bytes.contains('\x1a'));
    if (answer == QMessageBox::NoButton) {
        QVERIFY(m_dialogs->messages.isEmpty());
        QVERIFY(bytes.contains("\\u937?"));
        QVERIFY(bytes.contains("\\u20013?"));
        return;
    }
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].icon, QMessageBox::Question);
    // Only the first character that cannot be encoded, Ω, is named, so a single question covers
    // both Ω and 中.
    QCOMPARE(m_dialogs->messages[0].text,
             "Символ «Ω» нельзя сохранить в кодировке Windows-1251. Сохранить с заменой на «?»?");
    QCOMPARE(bytes, written);
    // After No, the file is absent, not merely empty.
    QCOMPARE(QFile::exists(path), !written.isEmpty());
}

void TestCopySave::mediaSave_data()
{
    // The dialog offers the link's own file name. The saved name is the name the user chose, with
    // .wav appended when that name has no extension.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("linkName");
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("savedName");
    const QString audio = "Сохранение аудиофрагмента", video = "Сохранение видеофрагмента";
    QTest::newRow("audio") << 2 << "Wind.WAV"
                           << "copy.wav" << audio << "copy.wav";
    QTest::newRow("audio, bare name gets .wav") << 2 << "Wind.WAV"
                                                << "copy" << audio << "copy.wav";
    // old.avi already exists in the folder and is replaced by the fragment.
    QTest::newRow("video replaces a file") << 1 << "SEA.avi"
                                           << "old.avi" << video << "old.avi";
}

void TestCopySave::mediaSave()
{
    QFETCH(int, kind);
    QFETCH(QString, linkName);
    QFETCH(QString, chosenName);
    QFETCH(QString, savedName);
    // The link's target is Windows-style and in another letter case than the file.
    QTemporaryDir media;
    // 16 bytes including a NUL and 0xFF, so the copy must be byte-for-byte. The explicit length
    // keeps the bytes after the NUL.
    const QByteArray content("RIFF fragment \x00\xff", 16);
    QVERIFY(writeFile(media.filePath(linkName.toLower()), content));
    QVERIFY(writeFile(m_host->folder.filePath("old.avi"), "old"));
    m_host->mediaKind = kind;
    m_host->mediaPath = media.path() + "\\" + linkName;
    m_dialogs->savePaths << m_host->folder.filePath(chosenName);

    trigger("tCmd(2)");

    QCOMPARE(m_dialogs->saveRequests.size(), 1);
    const Dialogs::SaveRequest& r = m_dialogs->saveRequests[0];
    QTEST(r.title, "title");
    QCOMPARE(r.fileName, linkName);
    // Media saves propose no folder, unlike text saves.
    QVERIFY(r.folder.isEmpty());
    QVERIFY(r.confirmOverwrite);
    QCOMPARE(readFile(m_host->folder.filePath(savedName)), content);
    QVERIFY(m_dialogs->messages.isEmpty());
}

// A fragment that is not there is told as the player tells it, before a
// name is asked for.
void TestCopySave::missingMediaIsReported()
{
    m_host->mediaKind = 1;
    m_host->mediaPath = m_host->folder.filePath("gone.avi");
    const QString target = m_host->folder.filePath("copy.avi");
    // A target is queued anyway, so an unexpected dialog would write it and fail the last check.
    m_dialogs->savePaths << target;
    trigger("tCmd(2)");
    QVERIFY(m_dialogs->saveRequests.isEmpty());
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].text,
             MediaFailure::missingText(MediaFailure::Video, m_host->mediaPath));
    QVERIFY(!QFile::exists(target));
}

void TestCopySave::pictureLinkUsesPictureSave()
{
    // Kind 3 goes through PictureSave, which uses its dialog title, proposes the picture's file
    // name and copies the bytes unchanged.
    m_host->mediaKind = 3;
    m_host->mediaPath = m_host->folder.filePath("fish.bmp");
    QVERIFY(writeFile(m_host->mediaPath, "BM picture"));
    m_dialogs->savePaths << m_host->folder.filePath("copy.bmp");
    trigger("tCmd(2)");
    QCOMPARE(m_dialogs->saveRequests.size(), 1);
    QCOMPARE(m_dialogs->saveRequests[0].title, PictureSave::dialogTitle());
    QCOMPARE(m_dialogs->saveRequests[0].fileName, "fish.bmp");
    QCOMPARE(readFile(m_host->folder.filePath("copy.bmp")), QByteArray("BM picture"));
}

QTEST_MAIN(TestCopySave)
#include "tst_copysave.moc"
