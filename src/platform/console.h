#pragma once

#include <QString>

// The program's lines on the console, each written whole in the platform's character set and
// flushed at once, so that lines of the build's thread and of the GUI thread never mix and a
// program reading them sees each as it happens.
namespace Console {

// The trace of a failure, on standard error: what failed and why.
void trace(const QString &line);

// A line the program writes word for word, on standard output.
void print(const QString &line);

} // namespace Console
