#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <sys/resource.h>

// What the benchmark programs share: the median of runs, processor time,
// and grep timed on a book file in a locale that folds Cyrillic, with the
// pattern read from a file so that grep gets the book's own bytes.
namespace BenchTools {

inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Processor time, user and system, in ms: of this process, or of the
// children it has waited for.
inline double cpuMs(int who = RUSAGE_SELF)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

// A grep over the book's text file: in ru_RU.CP1251 when the machine has
// it (scripts/setup.sh makes it), otherwise over a UTF-8 copy in C.UTF-8,
// so that "-i" folds Cyrillic either way.
class Grep {
public:
    Grep(const QString& textFile, const QByteArray& patternCp1251)
    {
        QProcess locales;
        locales.start("locale", {"-a"});
        locales.waitForFinished(-1);
        const bool cp1251 = QString::fromLocal8Bit(locales.readAllStandardOutput())
                                .split('\n')
                                .contains("ru_RU.cp1251", Qt::CaseInsensitive);
        m_pattern.open();
        if (cp1251) {
            m_locale = "ru_RU.CP1251";
            m_textFile = textFile;
            m_pattern.write(patternCp1251 + '\n');
        } else {
            m_locale = "C.UTF-8";
            m_copy.open();
            m_textFile = m_copy.fileName();
            QProcess iconv;
            iconv.setStandardOutputFile(m_textFile);
            iconv.start("iconv", {"-f", "CP1251", "-t", "UTF-8", textFile});
            iconv.waitForFinished(-1);
            QProcess pattern;
            pattern.start("iconv", {"-f", "CP1251", "-t", "UTF-8"});
            pattern.write(patternCp1251 + '\n');
            pattern.closeWriteChannel();
            pattern.waitForFinished(-1);
            m_pattern.write(pattern.readAllStandardOutput());
        }
        m_pattern.flush();
    }

    QString locale() const { return m_locale; }

    // The median of `runs` runs of `grep FLAGS -f PATTERN FILE | tail` (tail
    // being a shell pipe's end, such as "wc -l", or empty); the output of the
    // last run goes to result.
    Timing time(const QStringList& flags, const QString& tail, int runs, QString* result) const
    {
        QList<double> wall, cpu;
        for (int r = 0; r < runs; ++r) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("LC_ALL", m_locale);
            p.setProcessEnvironment(env);
            QString command = "grep " + flags.join(' ') + " -f '" + m_pattern.fileName() + "' '" +
                              m_textFile + "'";
            if (!tail.isEmpty())
                command += " | " + tail;
            const double cpuBefore = cpuMs(RUSAGE_CHILDREN);
            QElapsedTimer t;
            t.start();
            p.start("sh", {"-c", command});
            p.waitForFinished(-1);
            wall << t.nsecsElapsed() / 1e6;
            cpu << cpuMs(RUSAGE_CHILDREN) - cpuBefore;
            *result = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        }
        return {median(wall), median(cpu)};
    }

private:
    QString m_locale;
    QString m_textFile;
    QTemporaryFile m_pattern;
    QTemporaryFile m_copy;
};

} // namespace BenchTools
