/*
 * Translates the engine's Russian texts, using the Russian text itself as the lookup key.
 * engineText() first looks up the whole text; if that gives nothing new, it tries the patterns in
 * turn, takes the values out of the first that matches, translates each by calling itself and puts
 * them into the pattern's translation. The patterns are built once, from the entries of
 * EngineTexts that hold a numbered place. A text that neither step recognises comes back as it
 * was.
 */
#include "ui/common/engine_texts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace velkor {
namespace {

// Every text of the engine that a user may see, as the engine writes it; a
// composed one with %1, %2 where the engine puts a value or a name.
const char* const EngineTexts[] = {
    // Faults of arithmetic.
    QT_TRANSLATE_NOOP("velkor::Engine", "Деление на ноль при вычислении с плавающей точкой"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Недопустимая операция с плавающей точкой"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Переполнение при вычислении с плавающей точкой"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Целочисленное деление на ноль"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Число вне диапазона регистра"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Функция не определена для этого числа"),
    QT_TRANSLATE_NOOP("velkor::Engine", "В буфере обмена нет числа"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Ошибка вычисления"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Сдвиг на отрицательное число битов"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Число не помещается в слово"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Текст не является целым числом"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Ошибка целочисленного вычисления"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Эта функция недоступна в режиме целых чисел"),
    // The functions' domains.
    QT_TRANSLATE_NOOP("velkor::Engine", "Квадратный корень определён только для неотрицательных чисел."),
    QT_TRANSLATE_NOOP("velkor::Engine", "Тангенс %1 не определён."),
    QT_TRANSLATE_NOOP("velkor::Engine", "Котангенс %1 не определён."),
    QT_TRANSLATE_NOOP("velkor::Engine", "Арксинус определён только для чисел от -1 до 1."),
    QT_TRANSLATE_NOOP("velkor::Engine", "Арккосинус определён только для чисел от -1 до 1."),
    QT_TRANSLATE_NOOP("velkor::Engine", "Логарифм определён только для положительных чисел."),
    QT_TRANSLATE_NOOP("velkor::Engine", "Натуральный логарифм определён только для положительных чисел."),
    // Fractions.
    QT_TRANSLATE_NOOP("velkor::Engine", "неверный формат дроби (деление на нуль?)"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Результат не помещается в 64 бита."),
    // Graphs.
    QT_TRANSLATE_NOOP("velkor::Engine", "Линейная"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Квадратичная"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Многочлен"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Синусоида"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Начало диапазона x — не число."),
    QT_TRANSLATE_NOOP("velkor::Engine", "Конец диапазона x — не число."),
    QT_TRANSLATE_NOOP("velkor::Engine", "Конец диапазона x должен быть больше начала."),
    // Triangles: the parts, the kinds and the refusals.
    QT_TRANSLATE_NOOP("velkor::Engine", "сторона a"),
    QT_TRANSLATE_NOOP("velkor::Engine", "сторона b"),
    QT_TRANSLATE_NOOP("velkor::Engine", "сторона c"),
    QT_TRANSLATE_NOOP("velkor::Engine", "угол A"),
    QT_TRANSLATE_NOOP("velkor::Engine", "угол B"),
    QT_TRANSLATE_NOOP("velkor::Engine", "угол C"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Сторона a"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Сторона b"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Сторона c"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Угол A"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Угол B"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Угол C"),
    QT_TRANSLATE_NOOP("velkor::Engine", "остроугольный"),
    QT_TRANSLATE_NOOP("velkor::Engine", "прямоугольный"),
    QT_TRANSLATE_NOOP("velkor::Engine", "тупоугольный"),
    QT_TRANSLATE_NOOP("velkor::Engine", "равносторонний"),
    QT_TRANSLATE_NOOP("velkor::Engine", "равнобедренный"),
    QT_TRANSLATE_NOOP("velkor::Engine", "разносторонний"),
    QT_TRANSLATE_NOOP("velkor::Engine", "Такого треугольника нет: он вырождается в отрезок, его площадь меньше "
                                        "точности вычислений."),
    QT_TRANSLATE_NOOP("velkor::Engine", "В поле «%1» не число."),
    QT_TRANSLATE_NOOP("velkor::Engine", "%1 должна быть больше 0."),
    QT_TRANSLATE_NOOP("velkor::Engine", "%1 должен быть больше 0° и меньше 180°."),
    QT_TRANSLATE_NOOP("velkor::Engine", "Сумма углов %1 и %2 должна быть меньше 180°."),
    QT_TRANSLATE_NOOP("velkor::Engine", "Мало данных: введите не меньше трёх величин, среди них хотя бы одну "
                                        "сторону."),
    QT_TRANSLATE_NOOP("velkor::Engine", "По одним углам размеры треугольника не найти: введите хотя бы одну "
                                        "сторону."),
    QT_TRANSLATE_NOOP("velkor::Engine", "Таких сторон у треугольника не бывает: каждая сторона должна быть меньше "
                                        "суммы двух других."),
    QT_TRANSLATE_NOOP("velkor::Engine", "Такого треугольника нет: %1 слишком коротка, чтобы замкнуть треугольник."),
    QT_TRANSLATE_NOOP("velkor::Engine", "Данные противоречат друг другу: %1 не согласуется с остальными "
                                        "величинами."),
    QT_TRANSLATE_NOOP("velkor::Engine", "Числа слишком велики или слишком малы: треугольник не вычислить."),
    // A kept calculation that cannot be restored, and why.
    QT_TRANSLATE_NOOP("velkor::Engine", "Сохранённое вычисление не восстановлено: %1."),
    QT_TRANSLATE_NOOP("velkor::Engine", "основание %1 вне пределов от 2 до 30"),
    QT_TRANSLATE_NOOP("velkor::Engine", "в цепочке больше 49 действий"),
    QT_TRANSLATE_NOOP("velkor::Engine", "в цепочке неизвестное действие"),
    QT_TRANSLATE_NOOP("velkor::Engine", "в цепочке бесконечное число"),
    QT_TRANSLATE_NOOP("velkor::Engine", "вводимое число бесконечно"),
    QT_TRANSLATE_NOOP("velkor::Engine", "в ячейке памяти бесконечное число"),
    QT_TRANSLATE_NOOP("velkor::Engine", "ячейки %1 нет"),
    QT_TRANSLATE_NOOP("velkor::Engine", "вводимое число не помещается в регистр"),
    QT_TRANSLATE_NOOP("velkor::Engine", "слова в %1 бит не бывает"),
};

// A composed text's pattern: the text around its values, and the values'
// places in the order they stand.
struct Pattern {
    // The entry of EngineTexts, kept as the key for the translation lookup; it points to a string
    // literal, so it outlives the pattern.
    const char* source;
    QRegularExpression match;
    // order[i] is the number of the place that capture group i + 1 fills: a text with %2 before %1
    // gives {2, 1}.
    std::vector<int> order;
};

// Builds the list on the first call and hands out the same one afterwards. The patterns keep the
// order of EngineTexts and engineText() takes the first match, so of two patterns that fit one
// text the earlier entry wins.
const std::vector<Pattern>& patterns()
{
    static const std::vector<Pattern> patterns = [] {
        std::vector<Pattern> built;
        // One digit is read after the percent sign, so a text can have the places %1 to %9; "%10"
        // would count as %1 and a plain 0.
        static const QRegularExpression place(QStringLiteral("%([1-9])"));
        for (const char* source : EngineTexts) {
            const QString text = QString::fromUtf8(source);
            Pattern pattern{source, {}, {}};
            QString expression = QStringLiteral("^");
            qsizetype at = 0;
            for (auto found = place.globalMatch(text); found.hasNext();) {
                const QRegularExpressionMatch value = found.next();
                // The fixed text is escaped, since its full stops and brackets would otherwise act
                // as regular expression syntax.
                expression += QRegularExpression::escape(text.mid(at, value.capturedStart() - at));
                // A value takes at least one character and as few as the rest of the pattern
                // allows. In "Сумма углов %1 и %2 должна быть меньше 180°." the first group
                // therefore ends at the first " и " that lets the rest match.
                expression += QStringLiteral("(.+?)");
                pattern.order.push_back(value.captured(1).toInt());
                at = value.capturedEnd();
            }
            // A text without places is left to the whole-text lookup.
            if (pattern.order.empty())
                continue;
            // The end anchor makes the expression cover the whole message; without it, a message
            // that goes on after the pattern's text would match too.
            expression += QRegularExpression::escape(text.mid(at)) + QLatin1Char('$');
            pattern.match.setPattern(expression);
            built.push_back(std::move(pattern));
        }
        return built;
    }();
    return patterns;
}

// translate() gives the key back when it finds no translation, which is how engineText() notices a
// miss.
QString translatedWhole(const QString& text)
{
    const QByteArray source = text.toUtf8();
    return QCoreApplication::translate(EngineTextContext, source.constData());
}

}  // namespace

QString engineText(const QString& text)
{
    if (text.isEmpty())
        return text;
    const QString whole = translatedWhole(text);
    if (whole != text)
        return whole;
    for (const Pattern& pattern : patterns()) {
        const QRegularExpressionMatch found = pattern.match.match(text);
        if (!found.hasMatch())
            continue;
        // For "Тангенс 90° не определён." the source is "Тангенс %1 не определён.", so the
        // translation still holds %1 for the value 90°. If there is no translation, this is the
        // Russian text, and the values go back into it.
        QString translated = QCoreApplication::translate(EngineTextContext, pattern.source);
        // The values in the order of their numbers, each a text of the
        // engine translated in its turn (a name, a composed reason: always
        // shorter than the whole) or a number as it stands.
        QStringList values(int(pattern.order.size()));
        // Group 0 is the whole match, so the values start at group 1. Each goes to the slot of its
        // place's number, which requires the places of a text to be numbered from 1 without gaps
        // or repeats: %1 and %3 alone would index past a list of two.
        for (std::size_t i = 0; i < pattern.order.size(); ++i)
            values[pattern.order[i] - 1] = engineText(found.captured(int(i) + 1));
        // arg() fills the lowest-numbered place left, so the values land right even where a
        // translation puts %2 before %1.
        for (int i = 0; i < values.size(); ++i)
            translated = translated.arg(values[i]);
        return translated;
    }
    return text;
}

// The view need not end in a null character, so its size is passed along.
QString engineText(std::string_view text)
{
    return engineText(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

}  // namespace velkor
