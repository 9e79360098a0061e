#pragma once

#include <QString>
#include <QStringList>

// What a build went through, in words a user understands. The window shows it once,
// after the build, when anything is in it.
struct BuildOutcome
{
    // What ended the build or failed on the way: each names the file or the step and the
    // reason ("Cannot write /p/demo.brp: No space left on device", the compiler's message).
    QStringList failures;
    // Pictures that could not be fully decoded: their slides are black (or partly grey),
    // but the build goes on.
    QStringList undecodedPictures;

    bool succeeded() const { return failures.isEmpty(); }
};
