#include "ui/cards/durationspinner.h"

#include <algorithm>

DurationSpinner::DurationSpinner(QWidget *parent) : QSpinBox(parent)
{
    setRange(minimumDuration, maximumDuration);
    setSingleStep(1);
    setValue(minimumDuration);
}

void DurationSpinner::setAnyValue(int value)
{
    setRange(std::min(value, int(minimumDuration)), std::max(value, int(maximumDuration)));
    setValue(value);
}

bool DurationSpinner::stepAllowed(int steps) const
{
    const qint64 next = qint64(value()) + qint64(steps) * singleStep();
    return next >= minimumDuration && next <= maximumDuration;
}

void DurationSpinner::stepBy(int steps)
{
    if (!stepAllowed(steps))
        return;
    const int next = value() + steps * singleStep();
    setRange(minimumDuration, maximumDuration);
    setValue(next);
}

QAbstractSpinBox::StepEnabled DurationSpinner::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (stepAllowed(1))
        enabled |= StepUpEnabled;
    if (stepAllowed(-1))
        enabled |= StepDownEnabled;
    return enabled;
}

// While an outside value is held the range is widened to it; typing may still only give a
// value inside 1..90 (or leave the held one as it is).
QValidator::State DurationSpinner::validate(QString &input, int &pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    if (state != QValidator::Acceptable)
        return state;
    const int typed = valueFromText(input);
    if ((typed < minimumDuration || typed > maximumDuration) && typed != value())
        return QValidator::Intermediate;
    return state;
}
