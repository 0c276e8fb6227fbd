#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <algorithm>

// What the benchmark programs share: the median of runs and grep timed on a
// book file, with the pattern read from a file so that grep gets the book's
// own bytes.
namespace BenchTools {

inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// The median time of `runs` runs of grep with these flags; its output of the
// last run goes to result.
inline double timeGrep(const QString& textFile, const QString& patternFile,
                       const QStringList& flags, int runs, QString* result)
{
    QList<double> ms;
    for (int r = 0; r < runs; ++r) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C");
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start("grep", flags + QStringList{"-f", patternFile, textFile});
        p.waitForFinished(-1);
        ms << t.nsecsElapsed() / 1e6;
        *result = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        if (p.error() == QProcess::FailedToStart)
            *result = "grep not found";
    }
    return median(ms);
}

} // namespace BenchTools
