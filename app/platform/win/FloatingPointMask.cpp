/*
 * Clears the pending floating-point flags, then sets every exception mask bit so that no fault
 * traps.
 */
#include "app/platform/FloatingPointMask.h"

#include <float.h>

void maskFloatingPointFaults()
{
    _clearfp();
    _controlfp(_MCW_EM, _MCW_EM);
}
