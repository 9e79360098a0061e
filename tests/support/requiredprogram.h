#pragma once

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

// What a test says when a program that it runs is not on the PATH: "<program> not found
// (install <package>)", or an empty text when the program is there. scripts/bootstrap installs
// every such program, so a missing one fails the test; it is never a reason to skip.
inline QString missingProgram(const QString &program, const QString &package)
{
    if (!QStandardPaths::findExecutable(program).isEmpty())
        return QString();
    return program + u" not found (install " + package + u')';
}

// The same for several programs, each given with its package: one line for each one missing.
inline QString missingPrograms(std::initializer_list<std::pair<QString, QString>> programs)
{
    QStringList missing;
    for (const auto &[program, package] : programs) {
        if (const QString text = missingProgram(program, package); !text.isEmpty())
            missing << text;
    }
    return missing.join(u'\n');
}
