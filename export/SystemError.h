#pragma once

#include <QString>

// The reason of a failed file operation as the user reads it: in German where the cause is
// known (disk full, no permission, read-only, ...), else the system's own text.
class SystemError
{
public:
    enum class Cause
    {
        Other,
        DiskFull,
        QuotaExceeded,
        NoPermission,
        ReadOnly,
        FileTooLarge,
        NotFound,
        NotAFolder,
        IsAFolder,
        NameTooLong,
        InUse,
        TooManyOpenFiles,
        OutOfMemory,
        DeviceError
    };

    // The calling thread's code of the last failed system call (errno, or GetLastError() on
    // Windows). Clear it before a call and read it right after the call failed: a failure that
    // no system call caused then reads as no code, not as an older one.
    static void clear();
    static int last();
    static Cause cause(int code);

    // The German reason for code; systemText where code names no cause known here.
    static QString text(int code, const QString &systemText);
};
