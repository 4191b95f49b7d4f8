#pragma once

// Masks all floating-point faults of the processor for the whole run (invalid operation,
// denormal operand, division by zero, overflow, underflow, inexact result) and clears the
// pending flags. A division by 0 then yields an infinite or undefined value. One
// implementation per platform folder.
void maskFloatingPointFaults();
