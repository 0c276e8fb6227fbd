#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Shared pieces of the fuzz harnesses. A harness checks properties with
// FUZZ_CHECK: a broken property aborts, so libFuzzer keeps the input and the
// replay test fails on it.

[[noreturn]] inline void fuzzFail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "property broken: %s (%s:%d)\n", what, file, line);
    std::abort();
}

#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond))                                                                               \
            fuzzFail(#cond, __FILE__, __LINE__);                                                   \
    } while (0)

namespace Fuzz {

// The input cut at NUL bytes into at most n parts; missing parts are empty.
//   parts("a\0b\0c", 2) == {"a", "b\0c"}
inline QList<QByteArray> parts(const uint8_t* data, size_t size, int n)
{
    const QByteArray all(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QByteArray> out;
    qsizetype from = 0;
    for (int i = 0; i < n - 1; ++i) {
        const qsizetype nul = all.indexOf('\0', from);
        if (nul < 0)
            break;
        out << all.mid(from, nul - from);
        from = nul + 1;
    }
    out << all.mid(from);
    while (out.size() < n)
        out << QByteArray();
    return out;
}

// One folder per process for harnesses that read files (the book's own,
// bookmarks): its files are rewritten by every input.
inline QString scratch()
{
    static QTemporaryDir dir;
    return dir.path();
}

inline void put(const QString& relative, const QByteArray& bytes)
{
    const QString path = scratch() + '/' + relative;
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

inline void drop(const QString& relative)
{
    QFile::remove(scratch() + '/' + relative);
}

inline QByteArray contentOf(const QString& relative)
{
    QFile f(scratch() + '/' + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Text layout needs a GUI application; the offscreen platform does.
inline void guiApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

} // namespace Fuzz
