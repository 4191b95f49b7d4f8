#pragma once

// What writing a result list to a file came to, in every export format (CSV, Excel).
enum class ExportResult
{
    Written,
    // Not created or not written whole (a full disk); the old file is kept. The window shows
    // CsvWriter::cannotCreateText() in an error box.
    CannotCreate,
    NameTooLong // refused before any file was touched; a general error (nameTooLongText())
};
