#pragma once

// A test that cannot set up what it checks (a private session bus, a full disk, a program it
// drives) never passes in silence: where CI runs (CI=true) it fails with the reason, so that
// nothing unchecked reaches a release; elsewhere it is skipped with the reason.

#include <QString>
#include <QtTest>

namespace testsupport {

inline bool runsInCi()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

} // namespace testsupport

#define TESSALY_CANNOT_SET_UP(reason)                                                              \
    do {                                                                                           \
        const QByteArray why = QString(reason).toLocal8Bit();                                      \
        if (testsupport::runsInCi())                                                               \
            QFAIL(("cannot set up: " + why).constData());                                          \
        QSKIP(why.constData());                                                                    \
    } while (false)
