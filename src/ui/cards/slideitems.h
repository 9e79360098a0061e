#pragma once

#include <QStringList>

// The items of a slide card's choices, in list order.
namespace SlideItems {

const QStringList &transitions();   // the 37 transitions, "Zoom In" first, "None" last
const QStringList &textEffects();   // the 10 text effects
const QStringList &speeds();        // "Very Slow" ... "Very Fast", for transitions and texts
const QStringList &textPositions(); // "Top", "Middle", "Bottom"
const QStringList &textStyles();    // "Normal", "Bold", "Italic", "Bold + Italic"
const QStringList &textSizes();     // the sizes offered; any other can be typed

} // namespace SlideItems
