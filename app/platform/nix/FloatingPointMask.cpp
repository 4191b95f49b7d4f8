#include "app/platform/FloatingPointMask.h"

#include <fenv.h>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

void maskFloatingPointFaults()
{
    feclearexcept(FE_ALL_EXCEPT);
    fedisableexcept(FE_ALL_EXCEPT);
#if defined(__x86_64__) || defined(__i386__)
    // The denormal-operand fault lies outside FE_ALL_EXCEPT: mask it in the x87 control word
    // (long double arithmetic) and in MXCSR (double arithmetic) as well.
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    control |= 0x3F;
    __asm__ volatile("fldcw %0" : : "m"(control));
    _mm_setcsr(_mm_getcsr() | 0x1F80);
#endif
}
