// The reader's configuration "\Quillet.cfg" as the start reads it.
// Property: after a load that completed missing settings, the next start
// finds the file complete; the colours written read back as they are.
#include "FuzzSupport.h"
#include "formats/ConfigFile.h"
#include "formats/ReaderSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::put(QStringLiteral("Quillet.cfg"),
              QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    ConfigFile cfg(Fuzz::scratch());
    ReaderSettings s;
    const ConfigFile::LoadResult first = cfg.load(&s);
    FUZZ_CHECK(first != ConfigFile::Missing);
    cfg.mediaDir();
    ReaderSettings next;
    FUZZ_CHECK(ConfigFile(Fuzz::scratch()).load(&next) == ConfigFile::Loaded);
    FUZZ_CHECK(next.colors == s.colors);
    FUZZ_CHECK(next.textFontName == s.textFontName);

    ColorScheme back;
    FUZZ_CHECK(ColorScheme::parse(s.colors.toString(), &back) && back == s.colors);
    for (const QString& entry : s.favourites)
        FavouriteFont::parse(entry);
    return 0;
}
