/*
 * Records each message and each error in its own list and both, in the order shown, in all; clear
 * empties all three.
 */
#pragma once

#include "ui/messages.h"

#include <QStringList>

// Keeps what would have been shown, in order.
class RecordedMessages : public Messages
{
public:
    void showMessage(const QString &text) override
    {
        messages << text;
        all << text;
    }
    void showError(const QString &text) override
    {
        errors << text;
        all << text;
    }
    void clear()
    {
        messages.clear();
        errors.clear();
        all.clear();
    }

    QStringList messages;
    QStringList errors;
    QStringList all;
};
