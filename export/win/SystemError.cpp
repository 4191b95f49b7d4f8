/*
 * Maps the calling thread's Windows last-error code to the program's error causes. clear sets it
 * to 0 before a call, last reads it afterwards as an int, and cause turns such a code back into a
 * Cause.
 */
#include "export/SystemError.h"

#include <windows.h>

void SystemError::clear()
{
    SetLastError(0);
}

int SystemError::last()
{
    return static_cast<int>(GetLastError());
}

SystemError::Cause SystemError::cause(int code)
{
    // Several codes share one cause: both disk-full codes give DiskFull, and sharing and lock
    // violations both give InUse.
    static const struct
    {
        DWORD code;
        Cause cause;
    } causes[] = {{ERROR_DISK_FULL, Cause::DiskFull},
                  {ERROR_HANDLE_DISK_FULL, Cause::DiskFull},
                  {ERROR_DISK_QUOTA_EXCEEDED, Cause::QuotaExceeded},
                  {ERROR_ACCESS_DENIED, Cause::NoPermission},
                  {ERROR_PRIVILEGE_NOT_HELD, Cause::NoPermission},
                  {ERROR_WRITE_PROTECT, Cause::ReadOnly},
                  {ERROR_FILE_TOO_LARGE, Cause::FileTooLarge},
                  {ERROR_FILE_NOT_FOUND, Cause::NotFound},
                  {ERROR_PATH_NOT_FOUND, Cause::NotFound},
                  {ERROR_DIRECTORY, Cause::NotAFolder},
                  {ERROR_FILENAME_EXCED_RANGE, Cause::NameTooLong},
                  {ERROR_SHARING_VIOLATION, Cause::InUse},
                  {ERROR_LOCK_VIOLATION, Cause::InUse},
                  {ERROR_TOO_MANY_OPEN_FILES, Cause::TooManyOpenFiles},
                  {ERROR_NOT_ENOUGH_MEMORY, Cause::OutOfMemory},
                  {ERROR_OUTOFMEMORY, Cause::OutOfMemory},
                  {ERROR_CRC, Cause::DeviceError},
                  {ERROR_READ_FAULT, Cause::DeviceError},
                  {ERROR_WRITE_FAULT, Cause::DeviceError}};
    for (const auto &known : causes) {
        // Casting back to DWORD makes a code that last() returned compare equal to its entry.
        if (known.code == static_cast<DWORD>(code))
            return known.cause;
    }
    // Any code that is not listed, 0 included, gives Other.
    return Cause::Other;
}
