#pragma once

#include "scheduletable.h"

#include "tests/support/recordedmessages.h"

#include <QObject>

#include <memory>

// The base of a test class for the schedule report's windows. Each test
// function starts with a fresh schedule table in a working folder of its
// own and an empty recorder; after it no window may be left. File dialogs
// are Qt's own, which the tests can drive, not the platform's.
class ScheduleReportTest : public QObject
{
    Q_OBJECT
protected slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    std::unique_ptr<ScheduleTable> m_table;
    RecordedMessages m_messages;
};
