// The book checker, timed two ways.
//   bench_check <book folder> [--media DIR] [--runs N]
// runs "orvanta --check" on the book N times (default 5) and, in the same
// run, reads its text file in blocks of 1 MB and decodes it from
// Windows-1251 with the reader's codec; prints the medians of wall and
// processor time and the ratio of the check's processor time to the
// decoding's (the check reads, decodes and scans every article once), and
// to iconv's decoding of the same file into UTF-8.
//   bench_check --faulty <folder> [rows] [articles]   (defaults: 2000000 rows, 2000 articles)
// makes a book with millions of faulty link rows in <folder>, then runs the
// check on it (text, then --json) and prints for each run the time, the peak
// memory and the size of the report. The rows are spread evenly over the
// articles; each has one fault, in turn: a link to no section, a missing
// picture (of 1000 names), a row that does not parse, a link beyond its
// article's text. The same runs by hand:
//   /usr/bin/time -v orvanta --check <folder> [--json] > /dev/null
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include "formats/Cp1251.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool makeBook(const QString& folder, int rows, int articles)
{
    if (!QDir().mkpath(folder + "/RES") || !QDir().mkpath(folder + "/media"))
        return false;
    const int perArticle = (rows + articles - 1) / articles;
    const int textLength = 4 * perArticle + 16;
    QByteArray texts, ranges, contents, links, arts;
    for (int k = 1; k <= articles; ++k) {
        ranges += QByteArray::number(texts.size() + 1) + ',' +
                  QByteArray::number(texts.size() + 1 + textLength) + "\r\n";
        texts += QByteArray(textLength, 'a');
        contents += QByteArray::number(k) + ".\r\nT" + QByteArray::number(k) + "\r\n";
        arts += QByteArray::number(k) + ".=d\r\n";
    }
    links.reserve(qsizetype(rows) * 26);
    for (int i = 0; i < rows; ++i) {
        const int k = 1 + i / perArticle, j = i % perArticle;
        const QByteArray a = QByteArray::number(k), s = QByteArray::number(4 * j),
                         e = QByteArray::number(4 * j + 3);
        switch (i % 4) {
        case 0:
            links += a + ",A," + s + ',' + e + ",#9.9.\r\n";
            break;
        case 1:
            links += a + ",M," + s + ',' + e + ",gone" + QByteArray::number(i % 1000) + ".bmp\r\n";
            break;
        case 2:
            links += a + ",A,x," + e + ",#1.\r\n";
            break;
        default:
            links += a + ",A," + QByteArray::number(textLength + 10) + ',' +
                     QByteArray::number(textLength + 14) + ",#1.\r\n";
        }
    }
    return writeFile(folder + "/RES/Resource01.Dat", texts) &&
           writeFile(folder + "/RES/Resource02.Dat", ranges) &&
           writeFile(folder + "/RES/Resource03.Dat", contents) &&
           writeFile(folder + "/RES/Resource04.Dat", links) &&
           writeFile(folder + "/RES/arts.dat", "[General Info]\r\n" + arts);
}

double seconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the checker with its report going to a file; prints what it cost.
void run(const QByteArray& program, const QByteArray& folder, bool json, const QByteArray& out)
{
    const double start = seconds();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        if (json)
            execl(program.constData(), program.constData(), "--check", folder.constData(), "--json",
                  static_cast<char*>(nullptr));
        else
            execl(program.constData(), program.constData(), "--check", folder.constData(),
                  static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double elapsed = seconds() - start;
    std::printf("%-5s %6.2f s  peak %6.1f MB  report %8.1f KB  exit %d\n", json ? "json" : "text",
                elapsed, double(usage.ru_maxrss) / 1024.0, double(QFile(out).size()) / 1024.0,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

double cpuSeconds(const rusage& u)
{
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

struct Cost {
    double wall = 0;
    double cpu = 0;
};

// One check of the book, its report thrown away.
Cost timeCheck(const QByteArray& folder, const QByteArray& media)
{
    const double start = seconds();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open("/dev/null", O_WRONLY);
        dup2(fd, 1);
        if (media.isEmpty())
            execl(ORVANTA_EXE, ORVANTA_EXE, "--check", folder.constData(),
                  static_cast<char*>(nullptr));
        else
            execl(ORVANTA_EXE, ORVANTA_EXE, "--check", folder.constData(), "--media",
                  media.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {seconds() - start, cpuSeconds(usage)};
}

// iconv decoding the text file into UTF-8, its output thrown away.
Cost timeIconv(const QByteArray& textFile)
{
    const double start = seconds();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open("/dev/null", O_WRONLY);
        dup2(fd, 1);
        execlp("iconv", "iconv", "-f", "CP1251", "-t", "UTF-8", textFile.constData(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return {seconds() - start, cpuSeconds(usage)};
}

// The text file read in blocks of 1 MB and each block decoded; the number of
// characters decoded goes to *chars.
Cost timeDecode(const QString& textFile, qint64* chars)
{
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const double start = seconds();
    QFile f(textFile);
    *chars = 0;
    if (f.open(QIODevice::ReadOnly)) {
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (qint64 n; (n = f.read(block.data(), block.size())) > 0;)
            *chars += Cp1251::decode(QByteArrayView(block.constData(), n)).size();
    }
    const double wall = seconds() - start;
    getrusage(RUSAGE_SELF, &after);
    return {wall, cpuSeconds(after) - cpuSeconds(before)};
}

int timeBook(const QString& folder, const QString& media, int runs)
{
    const QString textFile = folder + "/RES/Resource01.Dat";
    if (!QFile::exists(textFile)) {
        std::fprintf(stderr, "no book in %s\n", qPrintable(folder));
        return 2;
    }
    const QByteArray folderName = QFile::encodeName(folder);
    const QByteArray mediaName = QFile::encodeName(media);
    qint64 chars = 0;
    timeDecode(textFile, &chars); // the page cache warmed for both
    QList<double> checkWall, checkCpu, decodeWall, decodeCpu, iconvWall, iconvCpu;
    for (int r = 0; r < runs; ++r) {
        const Cost c = timeCheck(folderName, mediaName);
        checkWall << c.wall * 1000;
        checkCpu << c.cpu * 1000;
        const Cost d = timeDecode(textFile, &chars);
        decodeWall << d.wall * 1000;
        decodeCpu << d.cpu * 1000;
        const Cost i = timeIconv(QFile::encodeName(textFile));
        iconvWall << i.wall * 1000;
        iconvCpu << i.cpu * 1000;
    }
    std::printf("text file: %.1f MB, %lld characters\n", double(QFile(textFile).size()) / 1048576.0,
                static_cast<long long>(chars));
    std::printf("orvanta --check:          %7.1f ms (cpu %7.1f ms), median of %d\n",
                median(checkWall), median(checkCpu), runs);
    std::printf("decode Resource01.Dat:    %7.1f ms (cpu %7.1f ms), median of %d\n",
                median(decodeWall), median(decodeCpu), runs);
    std::printf("iconv -f CP1251 -t UTF-8: %7.1f ms (cpu %7.1f ms), median of %d\n",
                median(iconvWall), median(iconvCpu), runs);
    const auto ratio = [&](const QList<double>& reference) {
        return median(reference) > 0 ? median(checkCpu) / median(reference) : 0.0;
    };
    std::printf("ratios of the check's cpu: to decoding %.2f, to iconv %.2f\n", ratio(decodeCpu),
                ratio(iconvCpu));
    return 0;
}

int makeAndCheckFaulty(const QString& folder, int rows, int articles)
{
    const double start = seconds();
    if (rows <= 0 || articles <= 0 || !makeBook(folder, rows, articles)) {
        std::fprintf(stderr, "could not make the book in %s\n", qPrintable(folder));
        return 2;
    }
    std::printf("book of %d rows over %d articles made in %.1f s\n", rows, articles,
                seconds() - start);
    const QByteArray out = QFile::encodeName(folder + "/../bench_check.report");
    for (const bool json : {false, true})
        run(ORVANTA_EXE, QFile::encodeName(folder), json, out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args[0] == QLatin1String("--faulty")) {
        return makeAndCheckFaulty(QDir(args[1]).absolutePath(),
                                  args.size() > 2 ? args[2].toInt() : 2000000,
                                  args.size() > 3 ? args[3].toInt() : 2000);
    }
    QString folder, media;
    int runs = 5;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--media") && i + 1 < args.size())
            media = QDir(args[++i]).absolutePath();
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else
            folder = QDir(args[i]).absolutePath();
    }
    if (folder.isEmpty()) {
        std::fprintf(stderr, "bench_check <book folder> [--media DIR] [--runs N]\n"
                             "bench_check --faulty <folder> [rows] [articles]\n");
        return 2;
    }
    return timeBook(folder, media, runs);
}
