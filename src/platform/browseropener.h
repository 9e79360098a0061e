#pragma once

#include <QString>

// Hands a web address to the system's browser without waiting for it. Tests derive from it
// to record the addresses instead of starting anything.
class BrowserOpener
{
public:
    virtual ~BrowserOpener() = default;

    // Starts the browser on the address; false, with a trace on standard error, when the
    // program could not be started. On Windows the shell program explorer.exe gets the
    // address as its one argument; elsewhere xdg-open does. No shell parses the address.
    virtual bool open(const QString &address);

    // The Windows command line: explorer.exe, a blank, and the address between double quotes,
    // in which every double quote is percent-encoded so that it cannot end the argument.
    static QString windowsCommandLine(const QString &address);
};
