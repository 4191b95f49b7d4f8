/*
 * Maps the calling thread's errno to the program's error causes. clear sets it to 0 before a call,
 * last reads it afterwards, and cause turns such a code into a Cause by a linear search of a fixed
 * table.
 */
#include "export/SystemError.h"

#include <cerrno>

void SystemError::clear()
{
    errno = 0;
}

int SystemError::last()
{
    return errno;
}

SystemError::Cause SystemError::cause(int code)
{
    // Several codes share one cause: EACCES and EPERM both give NoPermission, and EBUSY and
    // ETXTBSY both give InUse.
    static const struct
    {
        int code;
        Cause cause;
    } causes[] = {{ENOSPC, Cause::DiskFull},
                  {EDQUOT, Cause::QuotaExceeded},
                  {EACCES, Cause::NoPermission},
                  {EPERM, Cause::NoPermission},
                  {EROFS, Cause::ReadOnly},
                  {EFBIG, Cause::FileTooLarge},
                  {ENOENT, Cause::NotFound},
                  {ENOTDIR, Cause::NotAFolder},
                  {EISDIR, Cause::IsAFolder},
                  {ENAMETOOLONG, Cause::NameTooLong},
                  {EBUSY, Cause::InUse},
                  {ETXTBSY, Cause::InUse},
                  {EMFILE, Cause::TooManyOpenFiles},
                  {ENFILE, Cause::TooManyOpenFiles},
                  {ENOMEM, Cause::OutOfMemory},
                  {EIO, Cause::DeviceError}};
    for (const auto &known : causes) {
        if (known.code == code)
            return known.cause;
    }
    // Any code that is not listed, 0 included, gives Other.
    return Cause::Other;
}
