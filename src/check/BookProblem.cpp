/*
 * Maps each problem kind to its stable id for tools, its Russian name for people and its severity,
 * through one constant table indexed by the Kind value. The three lookups below are plain array
 * reads. Nothing but position ties a row to its kind, so the rows must stay in the enum's order,
 * and a new kind needs its row at the same place as its enum value.
 */
#include "check/BookProblem.h"

#include <array>

namespace {

// One kind's row: id is plain ASCII and is read with fromLatin1; name holds Cyrillic text in UTF-8
// and is read with fromUtf8.
struct KindInfo {
    const char* id;
    const char* name;
    BookProblem::Severity severity;
};

// Short aliases keep each table row on one line.
constexpr auto E = BookProblem::Error;
constexpr auto W = BookProblem::Warning;

// In the order of BookProblem::Kind.
constexpr std::array<KindInfo, BookProblem::KindCount> kinds{{
    {"contents-odd-lines", "нечётное число строк содержания", E},
    {"contents-duplicate", "повторённый номер раздела", E},
    {"contents-no-parent", "раздел без родителя", E},
    {"contents-empty-title", "пустой заголовок", E},
    {"range-missing", "нет строки диапазона", E},
    {"range-malformed", "неверная строка диапазона", E},
    {"range-reversed", "обратный диапазон", E},
    {"range-outside-text", "диапазон за концом текстов", E},
    {"range-overlap", "перекрытие текстов статей", E},
    {"text-bad-byte", "недопустимый символ в тексте", E},
    {"link-malformed", "неверная строка ссылки", E},
    {"link-no-article", "ссылка несуществующей статьи", E},
    {"link-out-of-order", "строка ссылки не на своём месте", E},
    {"link-outside-text", "ссылка за пределами текста", E},
    {"link-empty", "пустая ссылка", E},
    {"link-overlap", "перекрытие ссылок", E},
    {"link-in-marker", "ссылка внутри метки", E},
    {"target-no-article", "ссылка на несуществующий раздел", E},
    {"target-no-file", "нет файла", E},
    {"target-unknown-kind", "неизвестный вид ссылки", E},
    {"path-outside", "путь за пределами книги", E},
    {"limit-markers", "больше 128 меток", W},
    {"limit-article-links", "больше 500 ссылок на статьи", W},
    {"limit-media-links", "больше 255 ссылок на файлы", W},
    {"limit-offset", "позиция больше 32767", W},
    {"description-unused", "лишнее описание", W},
    {"description-missing", "ссылка без описания", W},
    {"index-list-missing", "нет списка раздела указателя", E},
    {"index-count-too-large", "COUNT больше списка", E},
    {"index-target-missing", "строка указателя ведёт в никуда", E},
    {"media-folder-missing", "нет папки мультимедиа", E},
    {"file-unreadable", "файл не читается", E},
    {"link-wide-number", "число строки ссылки шире 16 бит", E},
    {"index-number-invalid", "неверное число указателя", E},
    {"marker-as-text", "метка осталась в тексте", E},
    {"picture-undecodable", "рисунок не читается", E},
    {"title-bad-byte", "недопустимый символ в заголовке", E},
    {"description-bad-byte", "недопустимый символ в описании", E},
    {"file-not-cp1251", "файл не в кодировке Windows-1251", E},
    {"limit-articles", "больше 32000 статей", W},
}};

} // namespace

BookProblem::Severity BookProblem::severityOf(Kind kind)
{
    // kind is used directly as the index, so only values from 0 to KindCount - 1 are valid;
    // KindCount itself lies past the last row.
    return kinds[kind].severity;
}

QString BookProblem::id(Kind kind)
{
    return QString::fromLatin1(kinds[kind].id);
}

QString BookProblem::name(Kind kind)
{
    return QString::fromUtf8(kinds[kind].name);
}
