/*
 * Tests the rules behind copy and save directly, with plain values and no widgets or dialogs. It
 * checks which view and which part a command works on (ExportScope::of), and the dialog requests
 * that SaveOptions builds. It covers how a chosen filter sets the format and extension, and the
 * bytes that TextExport writes to files and puts in mime data. It also covers how PrintLayout
 * wraps text to a width and splits lines into pages. A failure here points at the rule itself
 * rather than at the menu wiring.
 */
#include "TestFiles.h"
#include "formats/Cp1251.h"
#include "tools/ExportScope.h"
#include "tools/PrintLayout.h"
#include "tools/SaveOptions.h"
#include "tools/TextExport.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

using Scope = ExportScope::Scope;
// Registered so that the command enum and the Scope struct can serve as test table columns.
Q_DECLARE_METATYPE(ExportScope::Command)
Q_DECLARE_METATYPE(ExportScope::Scope)

namespace {
// Every character is one unit wide, so in the wrap rows the limit is a plain character count.
const auto oneEach = [](QChar) { return 1.0; };
} // namespace

class TestCopySaveCore : public QObject {
    Q_OBJECT
private slots:
    void scope_data();
    void scope();
    void textDialogs();
    void mediaDialog_data();
    void mediaDialog();
    void saveFormat_data();
    void saveFormat();
    void defaultSuffix();
    void fileBytes();
    void writeReplacesAndFailsCleanly();
    void mimeDataHoldsEveryForm();
    void wrap_data();
    void wrap();
    void wrapKeepsEveryCharacter();
    void pages();
};

void TestCopySaveCore::scope_data()
{
    // Columns give the pop-up's visibility and selection and the article's selection. expected is
    // the view plus whole-or-selection. CopyToClipBrd, SaveArticle and PrintArticle ignore the
    // pop-up, and SaveSelected and PrintSelected take the article selection even when none is
    // made. The pop-up-aware commands use the pop-up when it is shown, taking its selection if
    // there is one.
    QTest::addColumn<ExportScope::Command>("command");
    QTest::addColumn<bool>("popupShown");
    QTest::addColumn<bool>("popupSelected");
    QTest::addColumn<bool>("articleSelected");
    QTest::addColumn<Scope>("expected");

    using E = ExportScope;
    const Scope articleWhole{E::Article, E::Whole}, articleSel{E::Article, E::Selection};
    const Scope popupWhole{E::Popup, E::Whole}, popupSel{E::Popup, E::Selection};
    QTest::newRow("file copy, nothing selected")
        << E::CopyToClipBrd << false << false << false << articleWhole;
    QTest::newRow("file copy, selection")
        << E::CopyToClipBrd << false << false << true << articleSel;
    QTest::newRow("file copy ignores the pop-up")
        << E::CopyToClipBrd << true << true << false << articleWhole;
    QTest::newRow("menu copy, nothing selected")
        << E::CopyWithPopup << false << false << false << articleWhole;
    QTest::newRow("menu copy, selection")
        << E::CopyWithPopup << false << false << true << articleSel;
    QTest::newRow("menu copy in pop-up, selection")
        << E::CopyWithPopup << true << true << true << popupSel;
    // The pop-up is shown with nothing selected in it, so its whole text wins over the article
    // selection.
    QTest::newRow("menu copy in pop-up, none")
        << E::CopyWithPopup << true << false << true << popupWhole;
    QTest::newRow("menu save in pop-up")
        << E::SaveWithPopup << true << false << false << popupWhole;
    // A pop-up selection counts only when the pop-up is shown.
    QTest::newRow("menu save, selection")
        << E::SaveWithPopup << false << true << true << articleSel;
    QTest::newRow("menu print in pop-up") << E::PrintWrapped << true << true << false << popupSel;
    QTest::newRow("menu print, nothing selected")
        << E::PrintWrapped << false << false << false << articleWhole;
    QTest::newRow("save article ignores selection")
        << E::SaveArticle << true << true << true << articleWhole;
    QTest::newRow("save selected") << E::SaveSelected << true << true << true << articleSel;
    QTest::newRow("print selected") << E::PrintSelected << false << false << false << articleSel;
    QTest::newRow("print article") << E::PrintArticle << true << true << true << articleWhole;
}

void TestCopySaveCore::scope()
{
    QFETCH(ExportScope::Command, command);
    QFETCH(bool, popupShown);
    QFETCH(bool, popupSelected);
    QFETCH(bool, articleSelected);
    QFETCH(Scope, expected);
    const Scope s = ExportScope::of(command, {popupShown, popupSelected, articleSelected});
    QCOMPARE(s.view, expected.view);
    QCOMPARE(s.part, expected.part);
}

void TestCopySaveCore::textDialogs()
{
    const QString article =
        QStringLiteral("Файлы Quillet (*.txt)|*.txt|Файлы RTF (*.RTF)|*.rtf|Все файлы (*.*)|*.*");
    // Both article save commands share one three-entry filter list of label|pattern pairs, propose
    // QuilletFile.txt, and set no default suffix.
    for (auto c : {ExportScope::SaveArticle, ExportScope::SaveSelected}) {
        const SaveRequest d = SaveOptions::textDialog(c, "/books/fish");
        QCOMPARE(d.title, "Сохранить");
        QCOMPARE(d.filter, article);
        QCOMPARE(d.fileName, "QuilletFile.txt");
        QCOMPARE(d.folder, "/books/fish");
        QVERIFY(d.defaultSuffix.isEmpty());
    }
    // The pop-up command's list starts at RTF, so its filter indices are shifted by one against
    // the article list.
    const SaveRequest d = SaveOptions::textDialog(ExportScope::SaveWithPopup, "/books/fish");
    QCOMPARE(d.title, "Сохранить");
    QCOMPARE(d.filter, "Файлы RTF (*.RTF)|*.rtf|Все файлы (*.*)|*.*");
    QCOMPARE(d.fileName, "Text.RTF");
    QCOMPARE(d.folder, "/books/fish");
}

void TestCopySaveCore::mediaDialog_data()
{
    // The proposed name is the last segment after a backslash. When that segment is empty, as in
    // D:\MEDIA\, the fixed Movie.AVI or Sound.WAV is offered instead. The suffix is the lower-case
    // extension given to a bare name.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    const QString video = "Сохранение видеофрагмента",
                  videoFilter = "Видео для Windows (*.AVI)|*.AVI";
    const QString audio = "Сохранение аудиофрагмента",
                  audioFilter = "Звук для Windows (*.WAV)|*.WAV";
    QTest::newRow("video") << 1 << "D:\\MEDIA\\Sea.avi" << video << videoFilter << "Sea.avi"
                           << "avi";
    QTest::newRow("video, no name") << 1 << "D:\\MEDIA\\" << video << videoFilter << "Movie.AVI"
                                    << "avi";
    QTest::newRow("audio") << 2 << "D:\\MEDIA\\SONGS\\wind.WAV" << audio << audioFilter
                           << "wind.WAV"
                           << "wav";
    QTest::newRow("audio, no name") << 2 << "" << audio << audioFilter << "Sound.WAV"
                                    << "wav";
}

void TestCopySaveCore::mediaDialog()
{
    QFETCH(int, kind);
    QFETCH(QString, path);
    const SaveRequest d = SaveOptions::mediaDialog(MediaKind(kind), path);
    QTEST(d.title, "title");
    QTEST(d.filter, "filter");
    QTEST(d.fileName, "name");
    QTEST(d.defaultSuffix, "suffix");
    QVERIFY(d.folder.isEmpty()); // the previous save's folder stays
}

// The chosen filter decides the format and gives a bare name its extension.
void TestCopySaveCore::saveFormat_data()
{
    // For the article commands filter 2 is RTF, while for SaveWithPopup filter 1 is. The all-files
    // filter never adds a suffix. A name that already has an extension keeps it even when the
    // format differs, as art2.rtf written as text shows.
    QTest::addColumn<ExportScope::Command>("command");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("rich");
    QTest::addColumn<QString>("written");
    using E = ExportScope;
    QTest::newRow("article, text")
        << E::SaveArticle << "/t/QuilletFile.txt" << 1 << false << "/t/QuilletFile.txt";
    QTest::newRow("article, RTF") << E::SaveArticle << "/t/a.rtf" << 2 << true << "/t/a.rtf";
    QTest::newRow("RTF filter, bare name")
        << E::SaveArticle << "/t/art1" << 2 << true << "/t/art1.rtf";
    QTest::newRow("text filter, .rtf name")
        << E::SaveArticle << "/t/art2.rtf" << 1 << false << "/t/art2.rtf";
    QTest::newRow("text filter, bare name")
        << E::SaveSelected << "/t/a" << 1 << false << "/t/a.txt";
    QTest::newRow("all files, bare name") << E::SaveArticle << "/t/a" << 3 << false << "/t/a";
    QTest::newRow("all files, .rtf name")
        << E::SaveSelected << "/t/a.rtf" << 3 << false << "/t/a.rtf";
    QTest::newRow("pop-up save, RTF")
        << E::SaveWithPopup << "/t/Text" << 1 << true << "/t/Text.rtf";
    QTest::newRow("pop-up save, all files")
        << E::SaveWithPopup << "/t/a.rtf" << 2 << false << "/t/a.rtf";
    // Only the file name's own extension counts, so the dot in the folder t.rtf does not stop .rtf
    // from being appended.
    QTest::newRow("dotted folder") << E::SaveArticle << "/t.rtf/a" << 2 << true << "/t.rtf/a.rtf";
}

void TestCopySaveCore::saveFormat()
{
    QFETCH(ExportScope::Command, command);
    QFETCH(QString, path);
    QFETCH(int, filter);
    const SaveRequest request = SaveOptions::textDialog(command, "/t");
    QVERIFY(request.filterExtension);
    QTEST(SaveOptions::textFormat(command, filter) == SaveOptions::Rich, "rich");
    QTEST(SaveOptions::withFilterSuffix(request, {path, filter}), "written");
}

void TestCopySaveCore::defaultSuffix()
{
    // A suffix is added only to a name with no extension of its own. Dots in folder names do not
    // count, and an empty suffix changes nothing.
    QCOMPARE(SaveOptions::withDefaultSuffix("/t/clip", "avi"), "/t/clip.avi");
    QCOMPARE(SaveOptions::withDefaultSuffix("/t/clip.mpg", "avi"), "/t/clip.mpg");
    QCOMPARE(SaveOptions::withDefaultSuffix("/t.d/clip", "wav"), "/t.d/clip.wav");
    QCOMPARE(SaveOptions::withDefaultSuffix("/t/clip", ""), "/t/clip");
}

void TestCopySaveCore::fileBytes()
{
    const QString text = QStringLiteral("Щука\r\nкараулит «добычу»");
    // A plain file is the CP1251 encoding plus one CRLF. Empty text therefore gives just the CRLF.
    QCOMPARE(TextExport::plainFile(text), Cp1251::encode(text) + "\r\n");
    // Pins the first four bytes, so a change of encoding shows up even if encode() itself changes.
    QCOMPARE(TextExport::plainFile(text).left(4), QByteArray("\xD9\xF3\xEA\xE0"));
    QCOMPARE(TextExport::plainFile(""), QByteArray("\r\n"));
    // RTF is written as given, plus a trailing CRLF.
    QCOMPARE(TextExport::richFile("{\\rtf1 x}"), QByteArray("{\\rtf1 x}\r\n"));
}

void TestCopySaveCore::writeReplacesAndFailsCleanly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    // Overwriting a longer file leaves only the new bytes. A write into a missing folder returns
    // false and leaves no stray file next to a.txt.
    QVERIFY(TextExport::writeFile(path, "old and longer"));
    QVERIFY(TextExport::writeFile(path, "new"));
    QCOMPARE(readFile(path), QByteArray("new"));
    QVERIFY(!TextExport::writeFile(dir.filePath("missing/a.txt"), "x"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.txt"});
}

void TestCopySaveCore::mimeDataHoldsEveryForm()
{
    // The test owns the returned object.
    std::unique_ptr<QMimeData> d(TextExport::mimeData("Щука", "{\\rtf1 x}", "<b>Щука</b>"));
    QCOMPARE(d->text(), "Щука");
    QCOMPARE(d->data("text/rtf"), QByteArray("{\\rtf1 x}"));
    QCOMPARE(d->html(), "<b>Щука</b>");
    std::unique_ptr<QMimeData> plain(TextExport::mimeData("a", "{\\rtf1 a}", QString()));
    // An empty HTML string adds no HTML form.
    QVERIFY(!plain->hasHtml());
}

void TestCopySaveCore::wrap_data()
{
    // A line breaks after the last space that fits, and that space stays at the end of the line,
    // followed by CRLF. A space that itself overflows still ends its line, so 'abcde fg' at 5
    // gives 'abcde \r\nfg'. Existing CR, LF or CRLF breaks restart the count. A line with no space
    // breaks hard at the overflow, and a limit of 0 puts one character on each line.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits") << "abc de" << 6 << "abc de";
    QTest::newRow("break after the last space") << "ab cd ef" << 5 << "ab cd \r\nef";
    QTest::newRow("word that did not fit starts the line")
        << "one two three" << 9 << "one two \r\nthree";
    QTest::newRow("overflowing space") << "abcde fg" << 5 << "abcde \r\nfg";
    QTest::newRow("own line breaks start afresh")
        << "abcd\r\nefgh ij" << 5 << "abcd\r\nefgh \r\nij";
    QTest::newRow("lone LF and CR") << "ab\ncd ef\rgh" << 4 << "ab\ncd \r\nef\rgh";
    QTest::newRow("no space: break at the overflow") << "abcdefgh" << 3 << "abc\r\ndef\r\ngh";
    // For 'a bcdefghij' at 5, the break after 'a ' leaves bcdefghij with no space, so it breaks
    // hard after five characters.
    QTest::newRow("space only before the previous break")
        << "a bcdefghij" << 5 << "a \r\nbcdef\r\nghij";
    QTest::newRow("wider than a line, one character") << "abc" << 0 << "a\r\nb\r\nc";
    QTest::newRow("empty") << "" << 5 << "";
}

void TestCopySaveCore::wrap()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QTEST(PrintLayout::wrap(text, oneEach, limit), "expected");
}

void TestCopySaveCore::wrapKeepsEveryCharacter()
{
    // Characters of unequal width, words of uneven length, one or two spaces.
    // No space stands before a line break of the text, so a break that
    // follows a space was inserted.
    QString text;
    // Words are the first 2 to 8 characters of слово<i>. Every 37th word is followed by CRLF,
    // every other fifth word by two spaces, and the rest by one space. i=0 takes the CRLF branch,
    // because 37 is tested first.
    for (int i = 0; i < 400; ++i)
        text += QString("слово%1").arg(i).left(2 + i % 7) + (i % 37 == 0  ? "\r\n"
                                                             : i % 5 == 0 ? "  "
                                                                          : " ");
    // Digits are half a unit wide and с is one and a half, so line width differs from character
    // count.
    const auto advance = [](QChar c) -> qreal { return c.isDigit() ? 0.5 : c == u'с' ? 1.5 : 1.0; };
    for (int limit : {7, 20, 61}) {
        const QString out = PrintLayout::wrap(text, advance, limit);
        const QStringList own = PrintLayout::lines(text);
        const QStringList printed = PrintLayout::lines(out);
        // Every limit is small enough that wrap() must insert at least one break.
        QVERIFY(printed.size() > own.size());
        for (const QString& line : printed) {
            qreal width = 0;
            // A space that overflowed ends its line: it takes no room on paper.
            for (QChar c : QStringView(line).trimmed())
                width += advance(c);
            // A one-character line is accepted whatever its width.
            QVERIFY2(width <= limit || line.size() == 1, qPrintable(line));
        }
        // Removing what wrap() inserted gives the text back: every inserted
        // break follows a space, and nothing else changed.
        qsizetype from = 0;
        QString rebuilt;
        for (qsizetype i = 0; i < out.size(); ++i) {
            // A CRLF in the output that the source lacks at the matching position was inserted. It
            // must follow a space and is skipped. from tracks the matching position in the source.
            if (out.mid(i, 2) == "\r\n" && text.mid(from, 2) != "\r\n") {
                QCOMPARE(out[i - 1], QChar(' '));
                ++i;
                continue;
            }
            rebuilt += out[i];
            ++from;
        }
        QCOMPARE(rebuilt, text);
    }
}

void TestCopySaveCore::pages()
{
    using Pages = QList<QStringList>;
    // Any of CRLF, LF or CR ends a line. Each page holds at most the given count, and the last
    // page may be short.
    QCOMPARE(PrintLayout::pages("a\r\nb\nc\rd\r\ne", 2), (Pages{{"a", "b"}, {"c", "d"}, {"e"}}));
    // A trailing break yields an empty last line.
    QCOMPARE(PrintLayout::pages("a\r\n", 5), (Pages{{"a", ""}}));
    // A page size of 0 still puts one line on each page.
    QCOMPARE(PrintLayout::pages("a\r\nb", 0), (Pages{{"a"}, {"b"}}));
    // Empty text gives no pages at all.
    QVERIFY(PrintLayout::pages("", 3).isEmpty());
}

QTEST_GUILESS_MAIN(TestCopySaveCore)
#include "tst_copysave_core.moc"
