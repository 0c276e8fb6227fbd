/*
 * Writes the bundled sample book through a BookWriter. begin must succeed before anything is
 * added, and finish runs only when every media file was added. Articles come first: each one's
 * marked-up source is parsed into text and link rows. Media follow: fish pictures drawn by
 * SamplePictures and encoded by MediaWriter in the format their file extension names, a short
 * MJPEG video, a WAV chime, and a Windows-1251 HTML calendar. The subject index comes last, made
 * of sections whose entries point at article outline numbers prefixed with '#' or at media names
 * prefixed with '^'. Any failure is reported through the writer's error string.
 */
#include "bookgen/SampleBook.h"

#include "bookgen/ArticleMarkup.h"
#include "bookgen/BookWriter.h"
#include "bookgen/MediaWriter.h"
#include "bookgen/SampleArticles.h"
#include "bookgen/SamplePictures.h"
#include "formats/Cp1251.h"

namespace {

// All literals in this file are UTF-8, including the Russian text, so every one passes through
// here into a QString.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

void addArticles(BookWriter& w)
{
    for (const SampleArticle& a : sampleArticles()) {
        // The number passed is the 1-based position this article is about to take, read before
        // addArticle raises the count. Links found in the markup are tied to that position.
        const ParsedArticle parsed = ArticleMarkup::parse(u8(a.source), w.articleCount() + 1);
        w.addArticle(u8(a.number), u8(a.title), parsed.text);
        for (const LinkRow& row : parsed.links)
            w.addLink(row);
        // The description is keyed by the outline number, which matches the article just added.
        w.setArticleDescription(u8(a.number), u8(a.description));
    }
}

QByteArray calendar()
{
    // Each row pairs a month's name with a note on the river in that month.
    static const char* months[][2] = {
        {"Январь",
         "Глухозимье. Окунь и плотва на мормышку у ям, ночью — налим, у которого идёт нерест."},
        {"Февраль", "Клёв слабый, рыба стоит на ямах. В небольших прудах возможен замор."},
        {"Март", "Последний лёд: талая вода приносит кислород, хорошо берут плотва, окунь и лещ."},
        {"Апрель", "Ледоход и половодье. Нерест щуки, затем плотвы и язя. Действуют запреты."},
        {"Май", "Нерест окуня, леща и судака. Нерестовый запрет: ловля только с берега."},
        {"Июнь", "Нерест карася и линя. Лещ и плотва хорошо клюют на утренней заре."},
        {"Июль", "Жара: клёв на заре и вечером. Тёплыми ночами охотится сом."},
        {"Август", "Голавль, язь и жерех у поверхности. Вода «цветёт», днём клёв стихает."},
        {"Сентябрь", "Вода остывает и светлеет: начинается осенний жор щуки и окуня."},
        {"Октябрь", "Разгар жора хищников, хорошо ловится судак. Мирная рыба уходит на ямы."},
        {"Ноябрь", "Ледостав. Оживляется налим; на реках лёд ещё ненадёжен."},
        {"Декабрь", "Перволёдье: окунь, плотва, щука на жерлицы. Лёд не тоньше 7 см!"},
    };
    // The page declares windows-1251 because the whole string is turned into those bytes by
    // Cp1251::encode below. Lines end with CRLF.
    QString html = u8("<!DOCTYPE html>\r\n<html lang=\"ru\">\r\n<head>\r\n"
                      "<meta charset=\"windows-1251\">\r\n<title>Календарь рыболова</title>\r\n"
                      "<style>body{font-family:sans-serif;margin:2em;background:#f6f8f4}"
                      "td,th{padding:.4em .8em;border-bottom:1px solid #cdd;text-align:left}"
                      "th{background:#5a7f8c;color:#fff}</style>\r\n</head>\r\n<body>\r\n"
                      "<h1>Календарь рыболова</h1>\r\n"
                      "<p>Что происходит на реке в каждый месяц года.</p>\r\n"
                      "<table>\r\n<tr><th>Месяц</th><th>На реке</th></tr>\r\n");
    for (const auto& m : months)
        html += u8("<tr><td>%1</td><td>%2</td></tr>\r\n").arg(u8(m[0]), u8(m[1]));
    html += u8("</table>\r\n<p>Сроки запретов уточняйте в правилах рыболовства своего "
               "бассейна.</p>\r\n</body>\r\n</html>\r\n");
    return Cp1251::encode(html);
}

bool addMedia(BookWriter& w)
{
    using namespace SamplePictures;
    struct Picture {
        const char* target;
        QImage image;
        const char* description;
    };
    // Each target name's extension decides the encoder below, so the stored bytes always match the
    // extension.
    const Picture pictures[] = {
        {"pike.bmp", pike(), "Щука — засадный хищник наших рек"},
        {"perch.jpg", perch(), "Окунь: полосатые бока и красные плавники"},
        {"zander.jpg", zander(), "Судак — хищник чистой глубокой воды"},
        {"catfish.bmp", catfish(), "Сом — самая крупная пресноводная рыба Европы"},
        {"bream.gif", bream(), "Лещ — высокая плоская рыба плёсов"},
        {"crucian.gif", crucian(), "Золотой карась"},
        {"anatomy.gif", anatomy(), "Строение рыбы: плавники, жаберная крышка, боковая линия"},
        {"river.jpg", riverProfile(), "Продольный профиль реки: плёсы, перекат, омут"},
        {"rig.bmp", floatRig(), "Устройство поплавочной удочки"},
    };
    bool ok = true;
    for (const Picture& p : pictures) {
        const QString target = u8(p.target);
        // Any name that is not .bmp or .gif is encoded as JPEG at MediaWriter's default quality.
        const QByteArray bytes = target.endsWith(".bmp")   ? MediaWriter::bmp(p.image)
                                 : target.endsWith(".gif") ? MediaWriter::gif(p.image)
                                                           : MediaWriter::jpg(p.image);
        // After the first failure, ok short-circuits and no further picture is handed to the
        // writer, though the loop still runs.
        ok = ok && w.addMediaFile(target, bytes, u8(p.description));
    }
    const int frames = 30;
    // 30 frames at 10 fps make the 3-second clip its description promises. biteFrame receives the
    // frame count so its animation spans the whole clip.
    ok = ok &&
         w.addMediaFile("VIDEO\\bite.avi",
                        MediaWriter::mjpegAvi(160, 120, frames, 10,
                                              [](int i) { return biteFrame(i, frames); }),
                        u8("Поклёвка: поплавок вздрагивает и уходит под воду (3 с)")) &&
         w.addMediaFile("bell.wav", MediaWriter::wav(3000),
                        u8("Звон колокольчика донки при поклёвке (3 с)")) &&
         w.addMediaFileWithoutDescription("DOCS\\calendar.html", calendar());
    // Called whatever ok is, and for a media name that none of the files above uses.
    w.setMediaDescription("xcalc", u8("Калькулятор для подсчёта улова"));
    return ok;
}

// Converts the literal pairs of display text and target into index entries, keeping their order.
QList<IndexEntry> entries(std::initializer_list<std::pair<const char*, const char*>> list)
{
    QList<IndexEntry> out;
    for (const auto& [text, target] : list)
        out.append({u8(text), u8(target)});
    return out;
}

void addIndex(BookWriter& w)
{
    // Targets starting with '#' name an article by its outline number, as passed to addArticle.
    // Several words can share one target, as "Карась" and "Карп" do.
    w.addIndexSection(IndexSection::build(
        u8("Рыбы"), entries({{"Вобла", "#4.2."},   {"Голавль", "#4.4."}, {"Густера", "#4.1.1."},
                             {"Ёрш", "#3.2."},     {"Жерех", "#3.4."},   {"Карась", "#4.5."},
                             {"Карп", "#4.5."},    {"Лещ", "#4.1."},     {"Линь", "#4.6."},
                             {"Налим", "#3.6."},   {"Окунь", "#3.2."},   {"Орфа", "#4.3."},
                             {"Пескарь", "#4.8."}, {"Плотва", "#4.2."},  {"Подлещик", "#4.1."},
                             {"Синец", "#4.1.1."}, {"Сом", "#3.5."},     {"Судак", "#3.3."},
                             {"Уклейка", "#4.7."}, {"Щука", "#3.1."},    {"Язь", "#4.3."}})));
    w.addIndexSection(IndexSection::build(u8("Снасти"), entries({{"Балансир", "#6.1.3."},
                                                                 {"Блесна", "#6.1.2."},
                                                                 {"Воблер", "#6.1.2."},
                                                                 {"Донка", "#6.1.4."},
                                                                 {"Живец", "#6.2."},
                                                                 {"Жерлица", "#6.1.3."},
                                                                 {"Квок", "#3.5."},
                                                                 {"Кивок", "#6.1.3."},
                                                                 {"Колокольчик", "#6.1.4."},
                                                                 {"Мормышка", "#6.1.3."},
                                                                 {"Мотыль", "#7.6."},
                                                                 {"Опарыш", "#6.2."},
                                                                 {"Поплавок", "#6.1.1."},
                                                                 {"Прикормка", "#6.2."},
                                                                 {"Спиннинг", "#6.1.2."},
                                                                 {"Фидер", "#6.1.4."}})));
    w.addIndexSection(IndexSection::build(u8("Термины"), entries({{"Бентос", "#7.1."},
                                                                  {"Боковая линия", "#2.2."},
                                                                  {"Бровка", "#7.2."},
                                                                  {"Глухозимье", "#5.4."},
                                                                  {"Жор", "#7.3."},
                                                                  {"Замор", "#2.4."},
                                                                  {"Зимовальные ямы", "#5.3."},
                                                                  {"Икра", "#7.4."},
                                                                  {"Малёк", "#7.5."},
                                                                  {"Нерест", "#7.7."},
                                                                  {"Омут", "#7.8."},
                                                                  {"Перекат", "#7.9."},
                                                                  {"Перволёдье", "#5.4."},
                                                                  {"Плавательный пузырь", "#2.1."},
                                                                  {"Планктон", "#7.10."},
                                                                  {"Плёс", "#7.11."},
                                                                  {"Поклёвка", "#6.1.1."},
                                                                  {"Подсечка", "#6.1.1."},
                                                                  {"Старица", "#7.12."}})));
    // Targets starting with '^' name media files by the exact names given to addMediaFile,
    // including the "VIDEO\\" folder for the clip.
    w.addIndexSection(
        IndexSection::build(u8("Рисунки"), entries({{"Щука", "^pike.bmp"},
                                                    {"Окунь", "^perch.jpg"},
                                                    {"Судак", "^zander.jpg"},
                                                    {"Сом", "^catfish.bmp"},
                                                    {"Лещ", "^bream.gif"},
                                                    {"Золотой карась", "^crucian.gif"},
                                                    {"Строение рыбы", "^anatomy.gif"},
                                                    {"Профиль реки", "^river.jpg"},
                                                    {"Поплавочная удочка", "^rig.bmp"}})));
    w.addIndexSection(IndexSection::build(
        u8("Звук и видео"), entries({{"Колокольчик донки", "^bell.wav"},
                                     {"Поклёвка на поплавочную удочку", "^VIDEO\\bite.avi"}})));
    QList<IndexEntry> articles;
    // The "Статьи" section lists every article by its contents title, built from the same table
    // that addArticles used.
    for (const SampleArticle& a : sampleArticles())
        articles.append({u8(a.title), '#' + u8(a.number)});
    w.addIndexSection(IndexSection::build(u8("Статьи"), articles));
}

} // namespace

namespace SampleBook {

bool write(const QString& folder, QString* error)
{
    BookWriter w(folder);
    // A failed begin skips every other step, and the writer's error is reported below.
    bool ok = w.begin();
    if (ok) {
        addArticles(w);
        ok = addMedia(w);
        // The index is still added after a media failure, but finish is then skipped and false is
        // returned.
        addIndex(w);
        ok = ok && w.finish();
    }
    // error is optional; it is filled only on failure.
    if (!ok && error)
        *error = w.errorString();
    return ok;
}

} // namespace SampleBook
