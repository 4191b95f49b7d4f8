#pragma once

// Keeps the large short-lived buffers of drawing (the window's whole image copied on every
// repaint, the textures made of it and of the browser's frames) out of the heap for the
// whole run: each comes from the system and goes back to it when freed. Without this, the
// C library's heap soon takes them in and, as frames of changing size come and go between
// smaller long-lived blocks, keeps growing over a long search by the memory these leave
// free. To be called once at start, before the application object. One implementation per
// platform folder.
void keepLargeBuffersOutOfHeap();
