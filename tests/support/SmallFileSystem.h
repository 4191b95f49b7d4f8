#pragma once

// Real write failures for the tests of the file writers: a tiny tmpfs that can be filled up
// (needs root; elsewhere the test says why it cannot be set up, TESSALY_CANNOT_SET_UP), and a
// file-size limit of the process that makes every write beyond it fail (any user).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace testsupport {

// The names in folder, hidden ones included (a writer's temporary files start with a dot),
// without the filler of a full SmallFileSystem.
inline QStringList entriesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral(".filler"));
    return names;
}

// A tmpfs of a few KiB mounted on a fresh folder, or over the folder at, which it hides while
// it lives. The mount lives in a mount namespace of this test process where the system allows
// one, so it disappears with the process even if a test fails half-way.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(int kib = 64, const QString &at = QString())
        : m_at(at.isEmpty() ? m_folder.path() : at)
    {
        if (geteuid() != 0) {
            m_whyNot = QStringLiteral("mounting a small file system needs root");
            return;
        }
        static const bool ownNamespace =
            unshare(CLONE_NEWNS) == 0 &&
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        (void)ownNamespace;
        const QByteArray options = "size=" + QByteArray::number(kib) + "k";
        const QByteArray target = QFile::encodeName(m_at);
        if (mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                  options.constData()) != 0) {
            m_whyNot = QStringLiteral("cannot mount a tmpfs here: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            umount2(QFile::encodeName(m_at).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString filePath(const QString &name) const { return QDir(m_at).filePath(name); }

    // Takes every free byte with a filler file; true when the file system is full now.
    bool fill()
    {
        QFile filler(filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(1024, 'f');
        while (filler.write(block) == block.size()) {
        }
        // Single bytes for the rest of the last block.
        while (filler.write("f", 1) == 1) {
        }
        return true;
    }

    // Mounts the file system again read-only; its files stay as they are.
    bool makeReadOnly()
    {
        return mount(nullptr, QFile::encodeName(m_at).constData(), nullptr,
                     MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    QTemporaryDir m_folder;
    QString m_at;
    QString m_whyNot;
    bool m_mounted = false;
};

// Limits the size of every file this process writes to limitBytes while it lives; a write
// beyond the limit fails with EFBIG (SIGXFSZ is ignored meanwhile) instead of ending the
// process. Root is bound by it as well.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limitBytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = limitBytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isActive() const { return m_active; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_active = false;
};

} // namespace testsupport
