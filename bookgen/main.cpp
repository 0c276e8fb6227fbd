// bookgen sample <folder>
// bookgen large <folder> --articles N [--megabytes M] [--seed S] [--long KB,KB...]
// Articles 2, 3, ... of a large book are long ones, 200 KB and 480 KB unless
// --long says otherwise ("--long 0" for none).

#include "bookgen/LargeBook.h"
#include "bookgen/SampleBook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Returns 2, which main passes on as the exit status for any command line it cannot use.
int usage()
{
    std::fprintf(stderr, "usage: bookgen sample <folder>\n"
                         "       bookgen large <folder> --articles N [--megabytes M] [--seed S]"
                         " [--long KB,KB...]\n");
    return 2;
}

// Returns true and leaves *value at its default when the option is absent; when present it needs a
// following argument that parses as a number above zero, so "--seed 0" or a trailing "--seed"
// fails.
bool readOption(const QStringList& args, const QString& name, qint64* value)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return true;
    bool ok = false;
    if (at + 1 < args.size())
        *value = args[at + 1].toLongLong(&ok);
    return ok && *value > 0;
}

// "200,480" -> {200, 480}; "0" -> none.
bool readSizes(const QStringList& args, const QString& name, QList<int>* sizes)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return true;
    // An option given as the last argument, with no value after it, is an error rather than a
    // default.
    if (at + 1 >= args.size())
        return false;
    sizes->clear();
    for (const QString& part : args[at + 1].split(',')) {
        bool ok = false;
        const int kb = part.toInt(&ok);
        // Each entry must be 0 to 65536 KB; zeros are dropped, so "0" gives an empty list and
        // "0,300" gives {300}.
        if (!ok || kb < 0 || kb > 64 * 1024)
            return false;
        if (kb > 0)
            sizes->append(kb);
    }
    return true;
}

int fail(const QString& error)
{
    std::fprintf(stderr, "bookgen: %s\n", qPrintable(error));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Pictures are drawn with fonts, which need a GUI application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    if (args.size() < 2)
        return usage();
    const QString folder = QDir(args[1]).absolutePath();
    QString error;
    // "sample" with any extra argument falls through to the "large" test below and so to usage.
    if (args[0] == "sample" && args.size() == 2) {
        // The reader keeps at most 127 characters of MediaDir.
        if ((folder + "/media").size() > 127)
            std::fprintf(stderr, "bookgen: warning: the media folder path is longer than 127 "
                                 "characters; the reader will ask for the folder\n");
        return SampleBook::write(folder, &error) ? 0 : fail(error);
    }
    if (args[0] != "large")
        return usage();

    // articles starts at 0 so that a missing --articles is rejected by the articles == 0 test.
    qint64 articles = 0, megabytes = 0, seed = 1;
    QList<int> longKB = {200, 480};
    if (!readOption(args, "--articles", &articles) || articles == 0 || articles > 32000 ||
        !readOption(args, "--megabytes", &megabytes) || !readOption(args, "--seed", &seed) ||
        !readSizes(args, "--long", &longKB))
        return usage();
    LargeBookOptions options;
    options.articles = int(articles);
    // An absent --megabytes leaves 0 here; 3 becomes 3 * 1024 * 1024 = 3145728 bytes.
    options.textBytes = megabytes * 1024 * 1024;
    options.seed = quint64(seed);
    options.longArticlesKB = longKB;
    QElapsedTimer timer;
    timer.start();
    if (!LargeBook::write(folder, options, &error))
        return fail(error);
    // The timer counts milliseconds, so 2350 prints as 2.35 s.
    std::printf("wrote %lld articles to %s in %.2f s\n", articles, qPrintable(folder),
                timer.elapsed() / 1000.0);
    return 0;
}
