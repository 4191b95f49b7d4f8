#pragma once

#include <functional>

class TMainForm;

// The program's start-up and run, as main() does it: floating-point faults masked and the
// heap set before anything else, the application object, leftovers of a killed run removed,
// the main window and the info dialog, requests from outside to end the program answered as
// a close of the window, the window shown and the message loop run. Returns the loop's exit
// code. beforeShow, when given, runs on the window just before it is first shown (tests
// point it at a portal of their own there).
int runTessaly(int &argc, char **argv, const std::function<void(TMainForm &)> &beforeShow = {});

// Removes what a run killed at the moment of a file's replacement leaves behind: the
// temporary files of the autosave in the data folder and of the settings file, by their
// exact name pattern only. Saved files themselves are never touched.
void removeKilledRunLeftovers();
