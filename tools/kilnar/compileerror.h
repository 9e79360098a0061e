#pragma once

#include <QString>
#include <stdexcept>

// A description kilnar cannot compile: the message names the file or element and the reason.
// Thrown anywhere below main(), which prints it and exits non-zero.
class CompileError final : public std::runtime_error
{
public:
    explicit CompileError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}

    QString message() const { return m_message; }

private:
    QString m_message;
};
