#pragma once

// What every fuzz target shares: a reader over the input bytes and the failure report.
// A failed check prints what was found and aborts, which both libFuzzer and the corpus run
// report as a crash of that input.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzz {

// Takes the input from the front; past its end every read answers zeros.
class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    bool atEnd() const { return m_pos >= m_size; }
    std::size_t remaining() const { return m_pos < m_size ? m_size - m_pos : 0; }

    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    // sizeof(T) bytes as they stand in memory (little-endian on the machines we fuzz on).
    template <typename T> T bits()
    {
        unsigned char buffer[sizeof(T)] = {};
        const std::size_t count = remaining() < sizeof(T) ? remaining() : sizeof(T);
        if (count > 0)
            std::memcpy(buffer, m_data + m_pos, count);
        m_pos += count;
        T value;
        std::memcpy(&value, buffer, sizeof(T));
        return value;
    }

    QByteArray rest()
    {
        const QByteArray out(reinterpret_cast<const char *>(m_data + m_pos),
                             static_cast<qsizetype>(remaining()));
        m_pos = m_size;
        return out;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// The input's text: UTF-8, or, when it starts with the byte 0xFF, the following bytes as
// UTF-16 code units (little-endian), so that lone surrogates and any unit can be reached.
inline QString text(const QByteArray &bytes)
{
    if (!bytes.startsWith('\xff'))
        return QString::fromUtf8(bytes);
    QString out;
    for (qsizetype i = 1; i + 1 < bytes.size(); i += 2)
        out += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes.at(i)) |
                                           static_cast<unsigned char>(bytes.at(i + 1)) << 8));
    return out;
}

// The text with every unit outside printable ASCII as \uXXXX, for failure reports.
inline QByteArray printable(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != QLatin1Char('\\'))
            out += char(c.unicode());
        else
            out += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    }
    return out;
}

[[noreturn]] inline void fail(const char *check, const char *file, int line,
                              const QByteArray &detail)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n%s\n", file, line, check, detail.constData());
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzz

// Aborts with the check's text and a detail (a QByteArray expression) when cond is false.
#define FUZZ_CHECK(cond, detail)                                                                   \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::fuzz::fail(#cond, __FILE__, __LINE__, (detail));                                     \
    } while (false)
