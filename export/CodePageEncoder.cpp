#include "export/CodePageEncoder.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// ICU's own substitution skips default-ignorable characters (U+200B, U+200F, U+202E, ...);
// the system conversion writes the default character for them as for any other character
// the code page lacks, so no character of a text silently disappears.
void substituteAlways(const void *, UConverterFromUnicodeArgs *args, const UChar *, int32_t,
                      UChar32, UConverterCallbackReason reason, UErrorCode *err)
{
    if (reason > UCNV_IRREGULAR)
        return;
    *err = U_ZERO_ERROR;
    ucnv_cbFromUWriteSub(args, 0, err);
}

} // namespace

QByteArray CodePageEncoder::ansiCodePageName()
{
#ifdef Q_OS_WIN
    // ICU knows most Windows code pages as "windows-N", some only as "cpN"; one it does not
    // know at all falls back to Western European.
    const QByteArray number = QByteArray::number(static_cast<uint>(GetACP()));
    for (const QByteArray &name : {"windows-" + number, "cp" + number}) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter *probe = ucnv_open(name.constData(), &status);
        if (U_SUCCESS(status)) {
            ucnv_close(probe);
            return name;
        }
    }
#endif
    return "windows-1252";
}

CodePageEncoder::CodePageEncoder(const QByteArray &codePageName)
{
    UErrorCode status = U_ZERO_ERROR;
    m_converter = ucnv_open(codePageName.constData(), &status);
    if (U_FAILURE(status)) {
        m_converter = nullptr;
        return;
    }
    // Best-fit replacements where the code page's table has them ...
    ucnv_setFallback(m_converter, true);
    // ... else the code page's default character, "?" (ICU's own default is 0x1A).
    ucnv_setSubstChars(m_converter, "?", 1, &status);
    ucnv_setFromUCallBack(m_converter, substituteAlways, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) {
        ucnv_close(m_converter);
        m_converter = nullptr;
    }
}

CodePageEncoder::~CodePageEncoder()
{
    if (m_converter)
        ucnv_close(m_converter);
}

bool CodePageEncoder::isValid() const
{
    return m_converter != nullptr;
}

QByteArray CodePageEncoder::encode(const QString &text) const
{
    if (!m_converter || text.isEmpty())
        return QByteArray();
    ucnv_resetFromUnicode(m_converter);
    const auto *source = reinterpret_cast<const UChar *>(text.utf16());
    // A single-byte code page needs at most one byte per UTF-16 unit.
    QByteArray out(text.size() * ucnv_getMaxCharSize(m_converter), Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_fromUChars(m_converter, out.data(), static_cast<int32_t>(out.size()), source,
                        static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
        return QByteArray();
    out.truncate(length);
    return out;
}
