#pragma once

#include <QTest>
#include <QWidget>

#include <cstdio>

// Shows window and, once the window system has exposed it, says "shown" on
// standard output, the line the start-up benchmark times. Returns the
// probe's exit status: 0 once shown, 1 when it never was.
inline int showAndSayShown(QWidget &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
    return 0;
}
