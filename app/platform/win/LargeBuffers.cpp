#include "app/platform/LargeBuffers.h"

// The Windows heap gives large blocks their own virtual memory by itself.
void keepLargeBuffersOutOfHeap() {}
