// Start-up against a bare window: starts the reader on a book, a bare Qt
// main window with an empty tree view and the least program that starts as
// the reader does (a splash, then a main window with menus, a
// toolbar, a tree and a text) as separate processes, alternately, each
// `runs` times, and measures from the moment the process is started to the
// first paint of its main window (and, for the reader and the least program,
// of the text with the article in it, once the event loop is back), with
// the process's processor time until then. Prints every run, the medians
// and their ratios.
//   bench_open <book folder> [runs]
// The book folder needs a Quillet.cfg with its media folder (bookgen writes
// one). The reader is a copy of the program with a paint probe, placed in
// the book's folder for the run, since the reader reads the book beside it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Run {
    double windowMs = -1;
    double articleMs = -1;
    double articleCpuMs = -1; // the process's processor time until then
};

// Starts the program and reads the probe's lines: "window <ns> <cpu ns>",
// "article <ns> <cpu ns>".
Run measure(const QString& program, const QString& folder)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long start = monotonicNs();
    p.start(program, {});
    Run r;
    if (!p.waitForFinished(-1))
        return r;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() != 3)
            continue;
        const double ms = double(parts[1].toLongLong() - start) / 1e6;
        if (parts[0] == "window") {
            r.windowMs = ms;
        } else if (parts[0] == "article") {
            r.articleMs = ms;
            r.articleCpuMs = double(parts[2].toLongLong()) / 1e6;
        }
    }
    return r;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: bench_open <book folder> [runs]\n");
        return 2;
    }
    const QString folder = QDir(args[0]).absolutePath();
    const int runs = args.size() > 1 ? std::max(1, args[1].toInt()) : 5;
    const QString here = QCoreApplication::applicationDirPath();
    const QString bare = here + "/bench_open_bare";
    const QString least = here + "/bench_open_least";
    const QString reader = folder + "/bench_open_reader";
    QFile::remove(reader);
    if (!QFile::copy(here + "/bench_open_reader", reader)) {
        std::fprintf(stderr, "bench_open: cannot copy the reader into %s\n", qPrintable(folder));
        return 1;
    }

    std::vector<double> bareMs, leastMs, leastCpu, windowMs, articleMs, articleCpu;
    std::printf("run  bare window  least text (cpu)  reader window  reader article (cpu)   (ms "
                "from process start to the painted text)\n");
    for (int i = 1; i <= runs; ++i) {
        const Run b = measure(bare, folder);
        const Run l = measure(least, folder);
        const Run r = measure(reader, folder);
        std::printf("%3d  %11.1f  %10.1f (%5.1f)  %13.1f  %14.1f (%5.1f)\n", i, b.windowMs,
                    l.articleMs, l.articleCpuMs, r.windowMs, r.articleMs, r.articleCpuMs);
        bareMs.push_back(b.windowMs);
        leastMs.push_back(l.articleMs);
        leastCpu.push_back(l.articleCpuMs);
        articleCpu.push_back(r.articleCpuMs);
        windowMs.push_back(r.windowMs);
        articleMs.push_back(r.articleMs);
    }
    QFile::remove(reader);

    const double mb = median(bareMs), ml = median(leastMs), mw = median(windowMs),
                 ma = median(articleMs);
    std::printf("median: bare window %.1f ms, least program's text %.1f ms, reader window %.1f ms, "
                "reader first article %.1f ms\n",
                mb, ml, mw, ma);
    std::printf("ratio reader window / bare window: %.2f\n", mw / mb);
    std::printf("ratio reader first article / bare window: %.2f\n", ma / mb);
    std::printf("ratio least program's text / bare window: %.2f\n", ml / mb);
    std::printf("ratio reader first article / least program's text: %.2f (processor time %.1f / "
                "%.1f ms: %.2f)\n",
                ma / ml, median(articleCpu), median(leastCpu),
                median(articleCpu) / median(leastCpu));
    const bool failed = std::min({mb, ml, mw, ma}) < 0;
    if (failed)
        std::fprintf(stderr, "bench_open: a program did not report its first paint\n");
    return failed ? 1 : 0;
}
