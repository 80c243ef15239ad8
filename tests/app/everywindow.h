#pragma once

#include <functional>

class Messages;
class QWidget;

// Opens every window of the program in turn, the way a user reaches it: the
// main window itself, the information window, the five tools, the schedule's
// report preview and its chart, and the scoring window's preferences. Runs visit on each
// once it is up, then closes it. Fails the test when a window never comes.
// The main window speaks through messages.
void visitEveryWindow(Messages &messages, const std::function<void(QWidget &)> &visit);
