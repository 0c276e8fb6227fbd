// The INI module's reading of a text ("\Quillet.cfg", "\Index.Txt",
// "\RES\arts.dat", "\Pictures.Txt").
// Property: the text round-trips: what toText() writes reads back with every
// value as it was, and writing it again changes nothing. A value set is the
// value read.
#include "FuzzSupport.h"
#include "formats/Cp1251.h"
#include "formats/IniDocument.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> p = Fuzz::parts(data, size, 2);
    const QString text = Cp1251::decode(p[0]);
    IniDocument doc = IniDocument::fromText(text);
    const QString written = doc.toText();
    const IniDocument again = IniDocument::fromText(written);
    FUZZ_CHECK(again.toText() == written);

    // Every section and key named in the text reads the same after the trip.
    QString section;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QString t = line.trimmed();
        if (t.startsWith(u'[') && t.contains(u']')) {
            section = t.mid(1, t.indexOf(u']') - 1);
            continue;
        }
        const qsizetype eq = t.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = t.left(eq);
        FUZZ_CHECK(doc.contains(section, key) == again.contains(section, key));
        FUZZ_CHECK(doc.value(section, key, "?", 300) == again.value(section, key, "?", 300));
    }

    // A key set from the second part reads back (names without brackets,
    // "=", ";" or line breaks, as the reader's own keys are).
    const QString extra = Cp1251::decode(p[1]);
    const QString name = extra.section(u'=', 0, 0).trimmed();
    const QString value = extra.section(u'=', 1).trimmed();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9 ]{0,20}$"));
    static const QRegularExpression plainValue(QStringLiteral("^[^\\r\\n\"]{0,60}$"));
    if (plain.match(name).hasMatch() && plainValue.match(value).hasMatch() &&
        (value.isEmpty() || !value.front().isSpace())) {
        doc.setValue(QStringLiteral("Config"), name, value);
        const IniDocument stored = IniDocument::fromText(doc.toText());
        FUZZ_CHECK(stored.value(QStringLiteral("config"), name, "?", 300) == value);
    }
    return 0;
}
