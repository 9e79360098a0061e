/*
 * Supplies the fixed item lists for a slide card's choice combos: transitions, text effects,
 * speeds, text positions, text styles and text sizes. Each function builds its list in a
 * function-local static on its first call and returns a reference to that one list, so every
 * caller shares it and the reference stays valid until the program exits. C++11 makes the
 * first-call initialisation of such statics thread-safe.
 */
#include "ui/cards/slideitems.h"

namespace SlideItems {

const QStringList &transitions()
{
    // List order is the combo's item order, and the card's setters select only an item of exactly
    // matching text, so renaming an entry leaves saved values with the old text unselected; the
    // header's count of 37 must follow any change.
    static const QStringList items = {
        QStringLiteral("Zoom In"),
        QStringLiteral("Zoom In From Top-Left"),
        QStringLiteral("Zoom In From Top-Right"),
        QStringLiteral("Zoom In From Bottom-Left"),
        QStringLiteral("Zoom In From Bottom-Right"),
        QStringLiteral("Zoom In From Bottom-Center"),
        QStringLiteral("Zoom In From Top-Center"),
        QStringLiteral("Zoom In From Mid-Left"),
        QStringLiteral("Zoom In From Mid-Right"),
        QStringLiteral("Zoom Out"),
        QStringLiteral("Slide In From Top"),
        QStringLiteral("Slide In From Bottom"),
        QStringLiteral("Slide In From Left"),
        QStringLiteral("Slide In From Right"),
        QStringLiteral("Slide In From Top-Left"),
        QStringLiteral("Slide In From Bottom-Left"),
        QStringLiteral("Slide In From Top-Right"),
        QStringLiteral("Slide In From Bottom-Right"),
        QStringLiteral("Uncover to Left"),
        QStringLiteral("Uncover to Right"),
        QStringLiteral("Uncover to Top"),
        QStringLiteral("Uncover to Bottom"),
        QStringLiteral("Uncover to Top-Left"),
        QStringLiteral("Uncover to Bottom-Left"),
        QStringLiteral("Uncover to Top-Right"),
        QStringLiteral("Uncover to Bottom-Right"),
        QStringLiteral("Push Down"),
        QStringLiteral("Push Up"),
        QStringLiteral("Push Left"),
        QStringLiteral("Push Right"),
        QStringLiteral("Fade-in"),
        QStringLiteral("Fade-out"),
        QStringLiteral("Cube Rotate"),
        QStringLiteral("Flip"),
        QStringLiteral("Reflection"),
        QStringLiteral("Swap"),
        QStringLiteral("None"),
    };
    return items;
}

const QStringList &textEffects()
{
    // A separate list from transitions() although many texts repeat; "Typewriter" is offered only
    // for text.
    static const QStringList items = {
        QStringLiteral("Zoom In"),
        QStringLiteral("Zoom Out"),
        QStringLiteral("Slide In From Top"),
        QStringLiteral("Slide In From Bottom"),
        QStringLiteral("Slide In From Left"),
        QStringLiteral("Slide In From Right"),
        QStringLiteral("Typewriter"),
        QStringLiteral("Fade-in"),
        QStringLiteral("Fade-out"),
        QStringLiteral("None"),
    };
    return items;
}

const QStringList &speeds()
{
    // One list serves both the transition speed and the text speed combos, slowest first.
    static const QStringList items = {QStringLiteral("Very Slow"), QStringLiteral("Slow"),
                                      QStringLiteral("Medium"), QStringLiteral("Fast"),
                                      QStringLiteral("Very Fast")};
    return items;
}

const QStringList &textPositions()
{
    static const QStringList items = {QStringLiteral("Top"), QStringLiteral("Middle"),
                                      QStringLiteral("Bottom")};
    return items;
}

const QStringList &textStyles()
{
    static const QStringList items = {QStringLiteral("Normal"), QStringLiteral("Bold"),
                                      QStringLiteral("Italic"), QStringLiteral("Bold + Italic")};
    return items;
}

const QStringList &textSizes()
{
    // These are only suggestions: the size combo is editable and setTextsize() accepts any text,
    // so a size such as "36" works without being listed.
    static const QStringList items = {
        QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("18"),
        QStringLiteral("24"), QStringLiteral("48"), QStringLiteral("72"), QStringLiteral("96")};
    return items;
}

} // namespace SlideItems
