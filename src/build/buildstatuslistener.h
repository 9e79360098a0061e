#pragma once

#include "build/buildoutcome.h"

#include <QString>

// The window's side of a save or build. Both calls may come from the build worker;
// the implementation hands them on to the GUI thread in the order received.
class BuildStatusListener
{
public:
    virtual ~BuildStatusListener() = default;

    // One status text for the status line.
    virtual void showMessage(const QString &text) = 0;
    // The build is over, succeeded or not; called exactly once per build, last, with
    // what went wrong on the way.
    virtual void buildEnded(const BuildOutcome &outcome) = 0;
};
