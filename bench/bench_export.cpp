// The export of a book in its three formats, each beside what a standard
// tool takes for the same work: prints the time and the peak memory of each
// run and the ratios, in one run.
//   bench_export <book folder> [work folder]   (default work folder: /tmp/bench_export)
// - ZIM: "orvanta --export zim" against zimwriterfs packing our own web site
//   export of the same book (goal: at most 1.0x);
// - EPUB: "orvanta --export epub" against "zip -r -X" of the same files,
//   unpacked from our EPUB (goal: at most 1.2x);
// - peak memory of each export against the book's size plus 200 MB.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

struct Cost {
    double seconds = 0;
    double peakMB = 0;
    int exit = -1;
};

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs a program in `folder` with its output thrown away; its own peak memory
// comes from the kernel's account of the child.
Cost run(const QString& folder, const QStringList& command)
{
    QList<QByteArray> bytes;
    for (const QString& a : command)
        bytes << QFile::encodeName(a);
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const QByteArray dir = QFile::encodeName(folder);
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        if (::chdir(dir.constData()) != 0)
            _exit(126);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Cost c;
    c.seconds = now() - start;
    c.peakMB = double(usage.ru_maxrss) / 1024.0;
    c.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return c;
}

qint64 sizeOf(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

void line(const char* what, const Cost& c)
{
    std::printf("%-34s %8.1f s  peak %7.1f MB  exit %d\n", what, c.seconds, c.peakMB, c.exit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "bench_export <book folder> [work folder]\n");
        return 2;
    }
    const QString book = QDir(args[1]).absolutePath();
    const QString work = QDir(args.value(2, "/tmp/bench_export")).absolutePath();
    QDir(work).removeRecursively();
    if (!QDir().mkpath(work + "/unpacked")) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(work));
        return 2;
    }
    const QString exe = ORVANTA_EXE;
    const double bookMB = double(sizeOf(book)) / (1 << 20);
    std::printf("book %s: %.1f MB; memory goal below %.1f MB\n", qPrintable(book), bookMB,
                bookMB + 200);

    const Cost html = run(work, {exe, "--export", "html", book, work + "/site"});
    line("ours: html", html);

    const Cost epub = run(work, {exe, "--export", "epub", book, work + "/ours.epub"});
    line("ours: epub", epub);
    run(work + "/unpacked", {"unzip", "-q", work + "/ours.epub"});
    const Cost zip = run(work + "/unpacked", {"zip", "-r", "-X", "-q", work + "/zip.epub",
                                              "mimetype", "META-INF", "EPUB"});
    line("zip -r -X of the same files", zip);

    const Cost zim = run(work, {exe, "--export", "zim", book, work + "/ours.zim"});
    line("ours: zim", zim);
    QImage square(48, 48, QImage::Format_RGB32);
    square.fill(Qt::darkBlue);
    square.save(work + "/site/bench-illustration.png");
    const Cost writerfs =
        run(work, {"zimwriterfs", "--welcome=index.html", "--illustration=bench-illustration.png",
                   "--language=rus", "--title=bench", "--description=bench", "--creator=bench",
                   "--publisher=bench", "--name=bench", work + "/site", work + "/zimwriterfs.zim"});
    line("zimwriterfs of our html export", writerfs);

    const auto ratio = [](const Cost& a, const Cost& b) {
        return b.seconds > 0 ? a.seconds / b.seconds : 0.0;
    };
    std::printf("\nratio  zim/zimwriterfs %.2fx (goal 1.0x)   epub/zip %.2fx (goal 1.2x)\n",
                ratio(zim, writerfs), ratio(epub, zip));
    for (const auto& [name, c] : {std::pair{"html", html}, {"epub", epub}, {"zim", zim}})
        std::printf("peak   %-4s %7.1f MB of %.1f MB allowed: %s\n", name, c.peakMB, bookMB + 200,
                    c.peakMB < bookMB + 200 ? "met" : "not met");
    return 0;
}
