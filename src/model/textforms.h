#pragma once

#include "model/slide.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

// Small stateless routines shared by the model, the build and the window.
namespace TextForms {

// Replaces every "{N}" by argument N. A QString argument is inserted unchanged, an
// integer is written with the locale's digit grouping, an invalid QVariant as "null".
QString populate(const QString &tmpl, const QVariant &argument);
QString populate(const QString &tmpl, const QVariantList &arguments);

// Six lower-case hexadecimal digits, red, green, blue.
QString getColor(const QColor &colour);

// Seconds for a speed name: "Very Fast" 2, "Fast" 4, "Medium" 6, "Slow" 8, else 10.
int getSpeedForImageTransition(const QString &speed);
int getSpeedForTextTransition(const QString &speed);

// The movie length in whole seconds: durations plus transition speeds, less the last
// slide's transition. 0 without slides or when a duration is not a whole number.
int getTotalTime(const QList<Slide> &slides);

// The size choice by index: 0 is 320x240, 1 is 425x350, 2 and above 640x480;
// -1 (no choice) leaves width and height as they are.
void applySizeChoice(int index, int &width, int &height);

} // namespace TextForms
