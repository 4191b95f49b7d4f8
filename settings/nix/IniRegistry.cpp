/*
 * Stands in for the registry with a UTF-8 INI-style text file: sections are named by key path, and
 * values are written as name=text or name=dword:hex. Outside a batch, every read loads the whole
 * file afresh, and every write loads it, changes it and rewrites it whole through
 * WholeFile::replace. Between beginBatch() and endBatch(), reads and writes use one in-memory
 * copy, which is stored only if something was written. Key paths and value names match without
 * regard to case. A file that cannot be read counts as empty and leaves a German readProblem().
 */
#include "settings/nix/IniRegistry.h"

#include "export/SystemError.h"
#include "export/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Marks a 32-bit value in the file. A text that starts with this prefix is quoted when stored, so
// it is not read back as a number.
const QString kDwordPrefix = QStringLiteral("dword:");

// Key paths and value names compare without regard to case, as registry names do.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Control characters are below 0x20, plus DEL. They force quoting, because a raw newline would end
// the line on reading.
bool hasControlCharacter(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

// Escapes the quote, backslash, newline, return and tab as two-character sequences, and other
// control characters as \x with two hex digits; U+0001 becomes \x01. unquoted() reverses exactly
// these escapes.
QString quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Reads a quoted text starting at line[pos] == '"'; pos ends after the closing quote.
std::optional<QString> unquoted(const QString &line, qsizetype &pos)
{
    QString out;
    // Starts after the opening quote. An unescaped quote ends the text; any character other than a
    // backslash is copied as it is.
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"')) {
            pos = i + 1;
            return out;
        }
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // A backslash as the last character, an unknown escape, or a missing closing quote makes
        // the whole text invalid, and the caller then ignores the line.
        if (++i >= line.size())
            return std::nullopt;
        switch (line.at(i).unicode()) {
        case '"':
            out += QLatin1Char('"');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'x': {
            bool ok = false;
            // \x takes the next two hex digits, so "\x1f" gives U+001F and i moves past both. The
            // length check matters because with one digit left, mid() gives a single character
            // that still converts.
            const ushort code = line.mid(i + 1, 2).toUShort(&ok, 16);
            if (!ok || i + 2 >= line.size())
                return std::nullopt;
            out += QChar(code);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    // The loop ran off the end of the line without finding a closing quote.
    return std::nullopt;
}

// A name is quoted whenever reading it bare would go wrong: it is empty, contains '=' (which would
// end the name), starts like a section, comment or quoted name, or has blanks at its ends that
// trimming would drop.
QString storedName(const QString &name)
{
    const bool needsQuotes =
        name.isEmpty() || name.contains(QLatin1Char('=')) || name.startsWith(QLatin1Char('[')) ||
        name.startsWith(QLatin1Char(';')) || name.startsWith(QLatin1Char('#')) ||
        name.startsWith(QLatin1Char('"')) || name != name.trimmed() || hasControlCharacter(name);
    return needsQuotes ? quoted(name) : name;
}

// A text is quoted when reading it bare would change it: edge blanks would be trimmed, a leading
// quote would be unquoted, and a leading dword: would turn it into a number. A '=' needs no
// quoting, because only the first '=' on a line splits it.
QString storedText(const QString &text)
{
    const bool needsQuotes = text != text.trimmed() || hasControlCharacter(text) ||
                             text.startsWith(QLatin1Char('"')) || text.startsWith(kDwordPrefix);
    return needsQuotes ? quoted(text) : text;
}

} // namespace

IniRegistry::IniRegistry(const QString &filePath) : m_filePath(filePath) {}

QString IniRegistry::defaultPath()
{
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Under the usual XDG setup this gives ~/.config/Morvane/Tessaly/registry.ini.
    if (config.isEmpty()) // no lookup possible: the XDG default
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/Morvane/Tessaly/registry.ini");
}

std::vector<IniRegistry::Section> IniRegistry::load()
{
    // Cleared first, so that readProblem() describes only the latest load. A missing file is an
    // empty store and sets no problem.
    m_readProblem.clear();
    std::vector<Section> sections;
    QFile file(m_filePath);
    if (!file.exists())
        return sections;
    // Every failure below gives an empty store and records the native path and the reason.
    const auto damaged = [&](const QString &why) {
        m_readProblem = QStringLiteral("Die gespeicherten Einstellungen in %1 sind beschädigt "
                                       "oder nicht lesbar (%2). Es gelten die Voreinstellungen.")
                            .arg(QDir::toNativeSeparators(m_filePath), why);
        return std::vector<Section>();
    };
    // Cleared so that the code read after a failed open or read belongs to that call.
    SystemError::clear();
    if (!file.open(QIODevice::ReadOnly))
        return damaged(SystemError::text(SystemError::last(), file.errorString()));
    // The program's own store holds a few hundred bytes; a larger file is not one it wrote,
    // and reading it would only delay the start.
    if (file.size() > MaxFileBytes)
        return damaged(QStringLiteral("größer als %1 KiB").arg(MaxFileBytes / 1024));
    // Reads one byte past the limit, so a file that grew after the size check is still caught
    // below.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return damaged(SystemError::text(SystemError::last(), file.errorString()));
    if (bytes.size() > MaxFileBytes)
        return damaged(QStringLiteral("größer als %1 KiB").arg(MaxFileBytes / 1024));
    // A NUL byte means the content is not text; invalid UTF-8 is reported separately.
    if (bytes.contains('\0'))
        return damaged(QStringLiteral("kein Text"));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return damaged(QStringLiteral("kein UTF-8-Text"));

    // Sections by their key path without regard to case, so that reading stays linear in
    // the size of the file.
    QHash<QString, std::size_t> sectionIndex;
    std::size_t current = 0;
    bool inSection = false;
    // Splitting on '\n' alone leaves the '\r' of CRLF lines, and trimmed() then removes it.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        // A header runs to the last ']' on the line. A header without one is skipped, and since
        // inSection is cleared, the values under it are skipped too, up to the next valid header.
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
            inSection = false;
            if (close < 0)
                continue;
            const QString keyPath = line.mid(1, close - 1).trimmed();
            const QString folded = keyPath.toCaseFolded();
            const auto known = sectionIndex.constFind(folded);
            // A key path seen before, in any case, continues its earlier section with the first
            // spelling: "[Software\A]" followed by "[software\a]" fills a single section.
            if (known != sectionIndex.constEnd()) {
                current = *known;
            } else {
                current = sections.size();
                sectionIndex.insert(folded, current);
                sections.push_back(Section{keyPath, {}});
            }
            inSection = true;
            continue;
        }
        // Values before the first valid header have no section and are dropped.
        if (!inSection)
            continue;

        Value value;
        qsizetype pos = 0;
        // A quoted name must be followed, after any blanks, by '='; otherwise the line is ignored.
        if (line.startsWith(QLatin1Char('"'))) {
            const std::optional<QString> name = unquoted(line, pos);
            if (!name)
                continue;
            while (pos < line.size() && line.at(pos).isSpace())
                ++pos;
            if (pos >= line.size() || line.at(pos) != QLatin1Char('='))
                continue;
            value.name = *name;
        } else {
            // A bare name runs to the first '='. A line without '=' or starting with it (pos 0, an
            // empty name) is ignored.
            pos = line.indexOf(QLatin1Char('='));
            if (pos <= 0)
                continue;
            value.name = line.left(pos).trimmed();
        }
        const QString rest = line.mid(pos + 1).trimmed();
        if (rest.startsWith(QLatin1Char('"'))) {
            qsizetype end = 0;
            const std::optional<QString> text = unquoted(rest, end);
            // A quoted text must end the line; any characters after its closing quote make the
            // line invalid.
            if (!text || end != rest.size())
                continue;
            value.text = *text;
        } else if (rest.startsWith(kDwordPrefix)) {
            // "dword:0000002a" gives 42. Only one to eight hex digits without a sign count as a
            // number; anything else, such as nine digits, is kept as the literal text.
            const QString hex = rest.mid(kDwordPrefix.size());
            bool ok = false;
            const quint32 number = hex.toUInt(&ok, 16);
            if (ok && !hex.isEmpty() && hex.size() <= 8 && !hex.startsWith(QLatin1Char('+')))
                value.dword = number;
            else
                value.text = rest;
        } else {
            value.text = rest;
        }

        // Within a section, a later value of the same name in any case replaces the earlier one,
        // spelling included.
        std::vector<Value> &values = sections[current].values;
        auto same = std::find_if(values.begin(), values.end(),
                                 [&](const Value &v) { return sameName(v.name, value.name); });
        if (same != values.end())
            *same = value;
        else
            values.push_back(value);
    }
    return sections;
}

bool IniRegistry::store(const std::vector<Section> &sections)
{
    // Builds the whole file anew: sections in order, separated by a blank line, with names and
    // texts quoted where needed and dwords as eight lower-case hex digits ("dword:0000002a" for
    // 42).
    QString text;
    for (const Section &section : sections) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        // The key path is written unescaped; write() has already refused key paths with control
        // characters or blanks at their ends.
        text += QLatin1Char('[') + section.keyPath + QStringLiteral("]\n");
        for (const Value &value : section.values) {
            text += storedName(value.name) + QLatin1Char('=');
            if (value.dword)
                text +=
                    kDwordPrefix + QStringLiteral("%1").arg(*value.dword, 8, 16, QLatin1Char('0'));
            else
                text += storedText(value.text);
            text += QLatin1Char('\n');
        }
    }

    const QString folder = QFileInfo(m_filePath).absolutePath();
    // The folder is created first, because WholeFile::replace writes its temporary file beside the
    // target.
    if (!QDir().mkpath(folder)) {
        m_error = QStringLiteral("Der Ordner %1 für die Einstellungen kann nicht angelegt werden.")
                      .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // The old store stays whole unless the new one was written completely.
    QString why;
    if (!WholeFile::replace(m_filePath, text.toUtf8(), &why)) {
        m_error = QStringLiteral("Die Einstellungen konnten nicht in %1 gespeichert werden: %2")
                      .arg(QDir::toNativeSeparators(m_filePath), why);
        return false;
    }
    return true;
}

// Gives the first matching value in section order, or null. The pointer stays valid only while
// sections lives and is unchanged.
const IniRegistry::Value *IniRegistry::find(const std::vector<Section> &sections,
                                            const QString &keyPath, const QString &name) const
{
    for (const Section &section : sections) {
        if (!sameName(section.keyPath, keyPath))
            continue;
        for (const Value &value : section.values) {
            if (sameName(value.name, name))
                return &value;
        }
    }
    return nullptr;
}

std::optional<QString> IniRegistry::readString(const QString &keyPath, const QString &name)
{
    // Outside a batch, each read loads the file afresh. Inside a batch, it reads the batch copy,
    // which includes writes not yet stored.
    const std::vector<Section> loaded = m_inBatch ? std::vector<Section>() : load();
    const Value *value = find(m_inBatch ? m_batch : loaded, keyPath, name);
    if (!value)
        return std::nullopt;
    // A dword read as a string gives its decimal digits, for example "42" for dword:0000002a.
    if (value->dword)
        return QString::number(*value->dword);
    return value->text;
}

std::optional<quint32> IniRegistry::readDword(const QString &keyPath, const QString &name)
{
    const std::vector<Section> loaded = m_inBatch ? std::vector<Section>() : load();
    const Value *value = find(m_inBatch ? m_batch : loaded, keyPath, name);
    if (!value)
        return std::nullopt;
    // A text value gives absent here, as the interface describes.
    return value->dword;
}

bool IniRegistry::write(const QString &keyPath, Value value)
{
    // Refuses an empty key path, one with blanks at its ends, or one with control characters,
    // since the header written for it would not read back as the same key path.
    if (keyPath.trimmed().isEmpty() || keyPath != keyPath.trimmed() ||
        hasControlCharacter(keyPath)) {
        m_error = QStringLiteral("Ungültiger Schlüsselpfad „%1“.").arg(keyPath);
        return false;
    }
    // Outside a batch, the freshly loaded copy is changed and stored whole. A file that did not
    // load counts as empty, so storing writes only what this copy holds.
    std::vector<Section> loaded = m_inBatch ? std::vector<Section>() : load();
    std::vector<Section> &sections = m_inBatch ? m_batch : loaded;

    auto section = std::find_if(sections.begin(), sections.end(),
                                [&](const Section &s) { return sameName(s.keyPath, keyPath); });
    // A new key path gets a section at the end, spelled as given.
    if (section == sections.end()) {
        sections.push_back(Section{keyPath, {}});
        section = sections.end() - 1;
    }
    auto same = std::find_if(section->values.begin(), section->values.end(),
                             [&](const Value &v) { return sameName(v.name, value.name); });
    if (same != section->values.end()) {
        // Replaces the whole value, so a dword written over a text turns it into a dword, and the
        // reverse.
        value.name = same->name; // the registry keeps the spelling of the existing name
        *same = value;
    } else {
        section->values.push_back(value);
    }

    // Inside a batch only the copy changes; whether storing works shows only in endBatch().
    if (m_inBatch) {
        m_batchDirty = true;
        return true;
    }
    return store(sections);
}

bool IniRegistry::writeString(const QString &keyPath, const QString &name, const QString &value)
{
    return write(keyPath, Value{name, value, std::nullopt});
}

bool IniRegistry::writeDword(const QString &keyPath, const QString &name, quint32 value)
{
    return write(keyPath, Value{name, QString(), value});
}

void IniRegistry::beginBatch()
{
    // Loads the file once; reads and writes then use this copy until endBatch(). A second call
    // before endBatch() reloads the file and drops the writes not yet stored.
    m_batch = load();
    m_batchDirty = false;
    m_inBatch = true;
}

bool IniRegistry::endBatch()
{
    // Without an open batch, for example on a second call, nothing happens and the answer is
    // success.
    if (!m_inBatch)
        return true;
    m_inBatch = false;
    // Stores only when something was written, so a batch of reads alone leaves the file untouched;
    // the copy is dropped either way.
    const bool ok = !m_batchDirty || store(m_batch);
    m_batch.clear();
    m_batchDirty = false;
    return ok;
}
