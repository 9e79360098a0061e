#include "ui/controls/clickablelabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

// prefix and path shortened as a path to fit width (Shortening::AsPath). The candidates are
// measured whole, prefix included: the advances of the parts, each rounded, need not add up
// to the whole's.
QString shortenedPath(const QFontMetrics &metrics, const QString &prefix, const QString &path,
                      int width)
{
    const auto fits = [&metrics, &prefix, width](const QString &text) {
        return metrics.horizontalAdvance(prefix + text) <= width;
    };
    if (fits(path))
        return prefix + path;
    // lead and name shortened in its middle, narrowed until the whole fits.
    const auto shortenedName = [&metrics, width](const QString &lead, const QString &name) {
        for (int room = width - metrics.horizontalAdvance(lead);; --room) {
            const QString shown = lead + metrics.elidedText(name, Qt::ElideMiddle, room);
            if (room <= 0 || metrics.horizontalAdvance(shown) <= width)
                return shown;
        }
    };
    const auto isSeparator = [](QChar c) { return c == u'/' || c == u'\\'; };
    // The separators before the last name; one that ends the path belongs to that name.
    QList<qsizetype> separators;
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        if (isSeparator(path.at(i)))
            separators.append(i);
    }
    if (separators.isEmpty())
        return shortenedName(prefix, path);

    const QString ellipsis(QChar(0x2026));
    // The first folder with the separator that ends it ("/home/", "C:\", "music/"), if the
    // path has one before its last name.
    qsizetype headEnd = -1;
    for (const qsizetype at : std::as_const(separators)) {
        if (at > 0 && !isSeparator(path.at(at - 1))) {
            headEnd = at;
            break;
        }
    }
    // From the most kept to the least: the first folder and the last ones, then the last
    // ones alone; the ellipsis always stands for at least one character.
    if (headEnd >= 0) {
        const QString head = path.left(headEnd + 1);
        for (const qsizetype at : std::as_const(separators)) {
            if (at > headEnd + 1 && fits(head + ellipsis + path.mid(at)))
                return prefix + head + ellipsis + path.mid(at);
        }
    }
    for (const qsizetype at : std::as_const(separators)) {
        if (at > 0 && fits(ellipsis + path.mid(at)))
            return prefix + ellipsis + path.mid(at);
    }
    // The name shortened as well, behind what stands for its folders.
    const qsizetype nameSeparator = separators.constLast();
    return shortenedName(prefix + (nameSeparator > 0 ? ellipsis : QString()) +
                             path.at(nameSeparator),
                         path.mid(nameSeparator + 1));
}

} // namespace

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent)
    : QWidget(parent), iconLabel(new QLabel(this)), textLabel(new QLabel(this)), value(text)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(iconLabel);
    layout->addWidget(textLabel, 1);
    iconLabel->hide();
    textLabel->setTextFormat(Qt::PlainText);
    // The text label takes the room the icon leaves, however long its text: the text is
    // fitted to that room, and the label keeps the bounds its holder gives it.
    textLabel->setSizePolicy(QSizePolicy::Ignored, textLabel->sizePolicy().verticalPolicy());
    textLabel->installEventFilter(this);
    showFitted();
}

QString ClickableLabel::text() const
{
    return prefix + value;
}

void ClickableLabel::setText(const QString &text)
{
    setText(QString(), text, Shortening::AtEnd);
}

void ClickableLabel::setText(const QString &newPrefix, const QString &newValue,
                             Shortening newShortening)
{
    prefix = newPrefix;
    value = newValue;
    shortening = newShortening;
    showFitted();
}

QString ClickableLabel::shownText() const
{
    return textLabel->text();
}

void ClickableLabel::showFitted()
{
    const QFontMetrics metrics = textLabel->fontMetrics();
    const int room = textLabel->contentsRect().width();
    QString shown = prefix + value;
    if (metrics.horizontalAdvance(shown) > room) {
        const int prefixWidth = metrics.horizontalAdvance(prefix);
        if (prefixWidth >= room)
            shown = metrics.elidedText(shown, Qt::ElideRight, room);
        else if (shortening == Shortening::AsPath)
            shown = shortenedPath(metrics, prefix, value, room);
        else
            shown = prefix + metrics.elidedText(value, Qt::ElideRight, room - prefixWidth);
    }
    textLabel->setText(shown);
}

bool ClickableLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == textLabel &&
        (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        showFitted();
    return QWidget::eventFilter(watched, event);
}

void ClickableLabel::setIcon(const QPixmap *icon)
{
    currentIcon = icon;
    if (icon) {
        iconLabel->setPixmap(*icon);
        iconLabel->show();
    } else {
        iconLabel->clear();
        iconLabel->hide();
    }
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    armedButtons |= event->button();
    event->accept();
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    const bool armed = armedButtons.testFlag(button);
    armedButtons &= ~Qt::MouseButtons(button);
    event->accept();
    if (armed && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(button);
}
