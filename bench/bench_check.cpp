// The book checker on a book with millions of faulty link rows: makes the
// book, then runs "orvanta --check" on it (text, then --json) and prints for
// each run the time, the peak memory and the size of the report.
//   bench_check <folder> [rows] [articles]   (defaults: 2000000 rows, 2000 articles)
// The rows are spread evenly over the articles; each has one fault, in turn:
// a link to no section, a missing picture (of 1000 names), a row that does
// not parse, a link beyond its article's text. The same runs by hand:
//   /usr/bin/time -v orvanta --check <folder> [--json] > /dev/null
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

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
            execl(program.constData(), program.constData(), "--check", folder.constData(),
                  "--json", static_cast<char*>(nullptr));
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "bench_check <folder> [rows] [articles]\n");
        return 2;
    }
    const QString folder = QDir(args[1]).absolutePath();
    const int rows = args.size() > 2 ? args[2].toInt() : 2000000;
    const int articles = args.size() > 3 ? args[3].toInt() : 2000;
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
