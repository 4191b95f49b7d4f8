#pragma once

#include <QByteArray>
#include <QString>

struct UConverter;

// Converts text to a single-byte Windows code page the way the system conversion does: a
// character the code page lacks becomes its best-fit replacement where one exists, else "?".
class CodePageEncoder
{
public:
    // The system's ANSI code page: the active code page on Windows, Windows-1252 elsewhere.
    static QByteArray ansiCodePageName();

    explicit CodePageEncoder(const QByteArray &codePageName = ansiCodePageName());
    ~CodePageEncoder();
    CodePageEncoder(const CodePageEncoder &) = delete;
    CodePageEncoder &operator=(const CodePageEncoder &) = delete;

    // False when the code page is unknown; encode then gives an empty array.
    bool isValid() const;
    QByteArray encode(const QString &text) const;

private:
    UConverter *m_converter = nullptr;
};
