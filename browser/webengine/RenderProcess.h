#pragma once

#include <QtGlobal>

// Ends a page's render process that no longer answers (an endless script, a page too large
// to lay out): such a process loads no other page either, so the browser would stay on it
// for good. The browser starts a fresh process for its next load. One implementation per
// platform folder. False when the process could not be ended.
bool endRenderProcess(qint64 pid);
