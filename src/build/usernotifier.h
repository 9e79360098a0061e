#pragma once

#include <QString>

// Shows a modal information message to the user and returns once it has been closed.
// The main window implements it; tests record the messages.
class UserNotifier
{
public:
    virtual ~UserNotifier() = default;
    virtual void showInformation(const QString &text) = 0;
};
