/*
 * Gives the tests one shared list of the thirteen status texts that a successful save posts, so
 * each test checks the same sequence.
 */
#pragma once

#include <QStringList>

// The texts a successful save posts, in order.
inline const QStringList &saveStatusTexts()
{
    // Built on the first call only, with C++'s thread-safe static initialisation; every caller
    // gets a reference to this one list.
    static const QStringList texts = {
        QStringLiteral("Saving Project..."),
        QStringLiteral("Project saved successfully..."),
        QStringLiteral("Saving Player Configuration..."),
        QStringLiteral("Writing HTML Code..."),
        QStringLiteral("HTML Code Successfully Written..."),
        QStringLiteral("Writing JS Code..."),
        QStringLiteral("JS Code Successfully Written..."),
        QStringLiteral("Writing Add to Site Code..."),
        QStringLiteral("Add To Site Code Successfully Written..."),
        QStringLiteral("Writing Tell A Friend Code..."),
        QStringLiteral("Tell A Friend Code Successfully Written..."),
        QStringLiteral("Writing Teller Code..."),
        QStringLiteral("Teller Code Successfully Written..."),
    };
    return texts;
}
