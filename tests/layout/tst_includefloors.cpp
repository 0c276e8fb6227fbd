// Include arrows in src run one way: from the windows down to the file formats.
// A folder may include its own files and the folders on lower floors; the
// subsystems on the middle floor may also include each other, but no folder
// may reach itself through the arrows.

#include "TestFiles.h"
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// formats: Windows-1251, INI, configuration, book paths and lines.
// book, dialogs: the book model and its text; what every window shares.
// viewer ... extras, check: the subsystems. export: the book as web pages and
// the formats made of them, above the subsystems whose rules it follows.
// window: the main window's parts (menus, pane layout, history, keys, focus).
// frame: the main window, which builds, connects and forwards. app: start-up.
int floorOf(const QString& folder)
{
    static const QHash<QString, int> floors{
        {"formats", 0}, {"book", 1},   {"dialogs", 1},    {"viewer", 2}, {"media", 2},
        {"search", 2},  {"tools", 2},  {"appearance", 2}, {"extras", 2}, {"check", 2},
        {"export", 3},  {"window", 4}, {"frame", 5},      {"app", 6},
    };
    return floors.value(folder, -1);
}

bool mayInclude(const QString& from, const QString& to)
{
    if (from == to)
        return true;
    const int a = floorOf(from);
    const int b = floorOf(to);
    return b < a || (a == 2 && b == 2);
}

struct Arrow {
    QString file;
    QString target;
};

// Every #include "folder/..." of every file under src/<folder>/.
QList<Arrow> arrowsUnder(const QString& src)
{
    static const QRegularExpression include("^\\s*#\\s*include\\s*\"([a-z]+)/",
                                            QRegularExpression::MultilineOption);
    QList<Arrow> arrows;
    QDirIterator it(src, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString text = QString::fromUtf8(readFile(path));
        auto matches = include.globalMatch(text);
        while (matches.hasNext())
            arrows.append({QDir(src).relativeFilePath(path), matches.next().captured(1)});
    }
    return arrows;
}

// The main window's file only builds, connects and forwards: every function
// it defines (a body opened by a brace at the start of a line) is at most
// maxLines lines long. Returns "name: N lines" for each longer one.
constexpr int maxFrameFunctionLines = 15;
QStringList longFunctions(const QString& text, int maxLines)
{
    QStringList found;
    const QStringList lines = text.split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i] != "{")
            continue;
        int end = i + 1;
        while (end < lines.size() && lines[end] != "}")
            ++end;
        if (end - i - 1 > maxLines)
            found << lines[i - 1].trimmed() + QString(": %1 lines").arg(end - i - 1);
        i = end;
    }
    return found;
}

using FolderArrow = QPair<QString, QString>; // from, to

// A circle of folders that the arrows make, from its first folder by name:
// {"a", "b", "a"} for b -> a and a -> b; empty when there is none. A folder's
// arrow to itself is its own files and makes no circle.
QStringList cycleIn(const QList<FolderArrow>& arrows)
{
    QMap<QString, QStringList> next;
    for (const FolderArrow& a : arrows) {
        if (a.first == a.second)
            continue;
        if (!next[a.first].contains(a.second))
            next[a.first].append(a.second);
        next[a.second];
    }
    for (QStringList& targets : next)
        targets.sort();

    enum State { Unseen, OnPath, Done };
    QHash<QString, State> state;
    QStringList path;
    std::function<QStringList(const QString&)> walk = [&](const QString& folder) {
        state[folder] = OnPath;
        path.append(folder);
        for (const QString& to : std::as_const(next[folder])) {
            if (state.value(to) == OnPath) {
                // Told from its first folder by name, whichever the walk met first.
                QStringList cycle = path.mid(path.indexOf(to));
                const qsizetype first =
                    std::min_element(cycle.cbegin(), cycle.cend()) - cycle.cbegin();
                std::rotate(cycle.begin(), cycle.begin() + first, cycle.end());
                return cycle << cycle.first();
            }
            if (state.value(to) == Unseen) {
                const QStringList cycle = walk(to);
                if (!cycle.isEmpty())
                    return cycle;
            }
        }
        path.removeLast();
        state[folder] = Done;
        return QStringList();
    };
    for (auto it = next.cbegin(); it != next.cend(); ++it) {
        if (state.value(it.key()) == Unseen) {
            const QStringList cycle = walk(it.key());
            if (!cycle.isEmpty())
                return cycle;
        }
    }
    return {};
}

} // namespace

class TstIncludeFloors : public QObject {
    Q_OBJECT
private slots:
    void everyFolderHasAFloor()
    {
        const QDir src(ORVANTA_SOURCE_DIR "/src");
        for (const QString& folder : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY2(floorOf(folder) >= 0, qPrintable("no floor for src/" + folder));
    }

    void includesRunDown()
    {
        const QList<Arrow> arrows = arrowsUnder(ORVANTA_SOURCE_DIR "/src");
        QVERIFY(arrows.size() > 100); // the walk found the sources
        QStringList upward;
        for (const Arrow& a : arrows) {
            const QString from = a.file.section('/', 0, 0);
            if (!a.file.contains('/'))
                continue; // main.cpp stands above every floor
            if (floorOf(a.target) < 0 || !mayInclude(from, a.target))
                upward << a.file + " -> " + a.target;
        }
        QVERIFY2(upward.isEmpty(), qPrintable(upward.join('\n')));
    }

    void theMainWindowOnlyWires()
    {
        QDirIterator it(ORVANTA_SOURCE_DIR "/src/frame", {"*.cpp"}, QDir::Files);
        QStringList tooLong;
        int files = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            ++files;
            for (const QString& f :
                 longFunctions(QString::fromUtf8(readFile(path)), maxFrameFunctionLines))
                tooLong << QFileInfo(path).fileName() + ": " + f;
        }
        QVERIFY(files > 0);
        QVERIFY2(tooLong.isEmpty(), qPrintable(tooLong.join('\n')));
    }

    void theLengthRuleCountsBodies_data()
    {
        QTest::addColumn<int>("bodyLines");
        QTest::addColumn<bool>("flagged");
        QTest::newRow("short") << 3 << false;
        QTest::newRow("at the limit") << maxFrameFunctionLines << false;
        QTest::newRow("one over") << maxFrameFunctionLines + 1 << true;
    }
    void theLengthRuleCountsBodies()
    {
        QFETCH(int, bodyLines);
        QFETCH(bool, flagged);
        QString text = "void Form1::a()\n{\n    x();\n}\n\nvoid Form1::b()\n{\n";
        for (int i = 0; i < bodyLines; ++i)
            text += "    connect(a, b);\n";
        text += "}\n";
        const QStringList found = longFunctions(text, maxFrameFunctionLines);
        QCOMPARE(found.size(), flagged ? 1 : 0);
        if (flagged)
            QVERIFY(found[0].startsWith("void Form1::b()"));
    }

    // Folders on one floor may include each other, but never round in a
    // circle: one of them must be buildable and understood before the other.
    void foldersIncludeNoCircle()
    {
        const QList<Arrow> arrows = arrowsUnder(ORVANTA_SOURCE_DIR "/src");
        QList<FolderArrow> folders;
        QHash<FolderArrow, QString> fileOf;
        for (const Arrow& a : arrows) {
            if (!a.file.contains('/'))
                continue;
            const FolderArrow arrow{a.file.section('/', 0, 0), a.target};
            folders.append(arrow);
            fileOf.insert(arrow, a.file);
        }
        const QStringList cycle = cycleIn(folders);
        QStringList why;
        for (qsizetype i = 0; i + 1 < cycle.size(); ++i)
            why << fileOf.value({cycle[i], cycle[i + 1]}) + " -> " + cycle[i + 1];
        QVERIFY2(cycle.isEmpty(), qPrintable("folders include each other in a circle: " +
                                             cycle.join(" -> ") + "\n" + why.join('\n')));
    }

    void theCircleRuleSeesEveryLength_data()
    {
        QTest::addColumn<QStringList>("arrows"); // "from>to"
        QTest::addColumn<QString>("cycle");      // "" for none
        QTest::newRow("a chain") << QStringList{"search>viewer", "viewer>media", "media>book"}
                                 << "";
        QTest::newRow("two roads to one folder")
            << QStringList{"frame>viewer", "frame>media", "viewer>book", "media>book"} << "";
        QTest::newRow("a folder's own files") << QStringList{"viewer>viewer"} << "";
        QTest::newRow("two folders")
            << QStringList{"viewer>media", "media>viewer"} << "media -> viewer -> media";
        QTest::newRow("three folders")
            << QStringList{"tools>search", "search>viewer", "viewer>tools"}
            << "search -> viewer -> tools -> search";
        QTest::newRow("a circle below a chain")
            << QStringList{"frame>tools", "tools>viewer", "viewer>media", "media>viewer"}
            << "media -> viewer -> media";
    }
    void theCircleRuleSeesEveryLength()
    {
        QFETCH(QStringList, arrows);
        QFETCH(QString, cycle);
        QList<FolderArrow> folders;
        for (const QString& a : arrows)
            folders.append({a.section('>', 0, 0), a.section('>', 1)});
        QCOMPARE(cycleIn(folders).join(" -> "), cycle);
    }

    void theRuleCatchesAnUpwardArrow_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("book to formats") << "book"
                                         << "formats" << true;
        QTest::newRow("book to app") << "book"
                                     << "app" << false;
        QTest::newRow("book to dialogs") << "book"
                                         << "dialogs" << false;
        QTest::newRow("formats to book") << "formats"
                                         << "book" << false;
        QTest::newRow("tools to media") << "tools"
                                        << "media" << true;
        QTest::newRow("viewer to frame") << "viewer"
                                         << "frame" << false;
        QTest::newRow("frame to viewer") << "frame"
                                         << "viewer" << true;
        QTest::newRow("export to viewer") << "export"
                                          << "viewer" << true;
        QTest::newRow("search to export") << "search"
                                          << "export" << false;
        QTest::newRow("frame to export") << "frame"
                                         << "export" << true;
        QTest::newRow("frame to app") << "frame"
                                      << "app" << false;
        QTest::newRow("app to frame") << "app"
                                      << "frame" << true;
    }
    void theRuleCatchesAnUpwardArrow()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, allowed);
        QCOMPARE(mayInclude(from, to), allowed);
    }
};

QTEST_APPLESS_MAIN(TstIncludeFloors)
#include "tst_includefloors.moc"
