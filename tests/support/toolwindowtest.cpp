/*
 * Qt Test runs init before each test function to rebuild the fixture; cleanup waits until no
 * window is left, then frees the data before the folder.
 */
#include "toolwindowtest.h"

#include <QApplication>
#include <QtTest>

void ToolWindowTest::init()
{
    m_dir = std::make_unique<TemporaryWorkDir>();
    m_data = std::make_unique<TData>();
    m_shared = SharedLoanValues();
    m_messages.clear();
}

void ToolWindowTest::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    m_data.reset();
    m_dir.reset();
}
