#pragma once

#include <QSpinBox>

// The duration spinner of a slide card: whole seconds from 1 to 90 by its arrows and typing,
// yet able to hold any value a project file gives. An arrow step that would leave 1..90 does
// nothing, so from an outside value only a step that lands inside the range moves.
class DurationSpinner : public QSpinBox
{
    Q_OBJECT

public:
    static constexpr int minimumDuration = 1;
    static constexpr int maximumDuration = 90;

    explicit DurationSpinner(QWidget *parent = nullptr);

    // Takes the value unchanged, also outside 1..90.
    void setAnyValue(int value);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString &input, int &pos) const override;

private:
    bool stepAllowed(int steps) const;
};
