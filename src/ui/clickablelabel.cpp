/*
 * Shows a plain-text label with an optional icon on its left and turns mouse presses and releases
 * into clicked signals, keeping each pressed button in armedButtons until its release.
 */
#include "ui/clickablelabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent)
    : QWidget(parent), iconLabel(new QLabel(this)), textLabel(new QLabel(text, this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(iconLabel);
    layout->addWidget(textLabel, 1);
    iconLabel->hide();
    textLabel->setTextFormat(Qt::PlainText);
}

QString ClickableLabel::text() const
{
    return textLabel->text();
}

void ClickableLabel::setText(const QString &text)
{
    textLabel->setText(text);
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
    // The second press of a double click arms its button like a plain press, so its release
    // reports a click too.
    mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    const bool armed = armedButtons.testFlag(button);
    // The button is disarmed before the check, so a release without its own press reports nothing;
    // one outside the label cancels.
    armedButtons &= ~Qt::MouseButtons(button);
    event->accept();
    if (armed && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(button);
}
