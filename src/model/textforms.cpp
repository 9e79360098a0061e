/*
 * Converts editor values into the texts and numbers a build writes: templates with numbered
 * placeholders, hex colours, speed words as step counts, the movie's total time and the size
 * choices. The functions keep no state. getTotalTime uses the same speed mapping as the image
 * transitions.
 */
#include "model/textforms.h"

#include "model/numbertext.h"

#include <QLocale>
#include <limits>
#include <optional>

namespace TextForms {

namespace {

bool isInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

QString argumentText(const QVariant &value)
{
    // An invalid QVariant is written as "null".
    if (!value.isValid())
        return QStringLiteral("null");
    if (isInteger(value)) {
        // Unsigned types go through toULongLong so that large values are not turned negative.
        // Numbers are formatted with the default locale's digit grouping.
        if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong)
            return QLocale().toString(value.toULongLong());
        return QLocale().toString(value.toLongLong());
    }
    return value.toString();
}

} // namespace

QString populate(const QString &tmpl, const QVariant &argument)
{
    return populate(tmpl, QVariantList{argument});
}

QString populate(const QString &tmpl, const QVariantList &arguments)
{
    QString out;
    out.reserve(tmpl.size());
    qsizetype i = 0;
    while (i < tmpl.size()) {
        const qsizetype open = tmpl.indexOf(u'{', i);
        if (open < 0)
            break;
        out += QStringView(tmpl).mid(i, open - i);
        qsizetype close = open + 1;
        while (close < tmpl.size() && tmpl[close] >= u'0' && tmpl[close] <= u'9')
            ++close;
        bool ok = false;
        // Only "{", one or more digits and "}" make a placeholder; "{}", "{x}", an unclosed "{12"
        // and digits too long for toLongLong are all not placeholders.
        const qsizetype index =
            close > open + 1 && close < tmpl.size() && tmpl[close] == u'}'
                ? QStringView(tmpl).mid(open + 1, close - open - 1).toLongLong(&ok)
                : -1;
        // For example, "a{1}b" with arguments x and y gives "ayb".
        if (ok && index >= 0 && index < arguments.size()) {
            out += argumentText(arguments.at(index));
            i = close + 1;
        } else {
            // Not a placeholder, or one without an argument: copied as it stands.
            out += u'{';
            // Resuming just after the brace copies what follows as plain text, so "{5}" with two
            // arguments stays "{5}".
            i = open + 1;
        }
    }
    out += QStringView(tmpl).mid(i);
    return out;
}

QString getColor(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    // Alpha is dropped and the hex is lower case: red 255, green 8, blue 0 gives "ff0800".
    return QStringLiteral("%1%2%3")
        .arg(rgb.red(), 2, 16, QLatin1Char('0'))
        .arg(rgb.green(), 2, 16, QLatin1Char('0'))
        .arg(rgb.blue(), 2, 16, QLatin1Char('0'));
}

int getSpeedForImageTransition(const QString &speed)
{
    if (speed == u"Very Fast")
        return 2;
    if (speed == u"Fast")
        return 4;
    if (speed == u"Medium")
        return 6;
    if (speed == u"Slow")
        return 8;
    // Any other word, the empty text included, gives the slowest value, 10.
    return 10;
}

int getSpeedForTextTransition(const QString &speed)
{
    return getSpeedForImageTransition(speed);
}

int getTotalTime(const QList<Slide> &slides)
{
    if (slides.isEmpty())
        return 0;
    qint64 total = 0;
    for (const Slide &slide : slides) {
        const std::optional<qint32> duration = NumberText::wholeNumber(slide.duration);
        // A duration that is not a whole number, or a null speed, makes the whole total 0. An
        // empty but non-null speed counts as 10.
        if (!duration || slide.transitionspeed.isNull())
            return 0;
        total += *duration + getSpeedForImageTransition(slide.transitionspeed);
    }
    // No slide follows the last one, so its transition is taken off: durations 5 and 7 with "Fast"
    // speeds give 5+4+7+4-4 = 16.
    total -= getSpeedForImageTransition(slides.last().transitionspeed);
    if (total < std::numeric_limits<int>::min() || total > std::numeric_limits<int>::max())
        return 0;
    return int(total);
}

void applySizeChoice(int index, int &width, int &height)
{
    // A negative index leaves width and height as they were; every index above 1 gives 640 by 480.
    if (index < 0)
        return;
    if (index == 0) {
        width = 320;
        height = 240;
    } else if (index == 1) {
        width = 425;
        height = 350;
    } else {
        width = 640;
        height = 480;
    }
}

} // namespace TextForms
