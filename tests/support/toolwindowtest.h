#pragma once

#include "recordedmessages.h"
#include "workdir.h"

#include "datastore/data.h"
#include "ui/sharedvalues.h"

#include <QObject>

#include <memory>

// The base of a test class for the tool windows. Each test function starts
// in a fresh working folder, where the table files go, with a fresh data
// module, the default shared loan values and an empty recorder; after it no
// window may be left.
class ToolWindowTest : public QObject
{
    Q_OBJECT
protected slots:
    void init();
    void cleanup();

protected:
    std::unique_ptr<TemporaryWorkDir> m_dir;
    std::unique_ptr<TData> m_data;
    SharedLoanValues m_shared;
    RecordedMessages m_messages;
};
