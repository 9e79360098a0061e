#include "ui/controls/clickablelabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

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
    setText(QString(), text, Qt::ElideRight);
}

void ClickableLabel::setText(const QString &newPrefix, const QString &newValue,
                             Qt::TextElideMode mode)
{
    prefix = newPrefix;
    value = newValue;
    elideMode = mode;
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
        shown = prefixWidth < room
                    ? prefix + metrics.elidedText(value, elideMode, room - prefixWidth)
                    : metrics.elidedText(shown, Qt::ElideRight, room);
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
