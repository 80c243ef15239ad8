/*
 * Gives each test function a fresh schedule table and cleared recorder, and fails cleanup while
 * any top-level window remains.
 */
#include "reporttest.h"

#include <QApplication>
#include <QtTest>

void ScheduleReportTest::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void ScheduleReportTest::init()
{
    m_table = std::make_unique<ScheduleTable>();
    m_messages.clear();
}

void ScheduleReportTest::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    m_table.reset();
}
