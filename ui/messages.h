#pragma once

#include <QString>

class QWidget;

// The two ways the program speaks to the user. The application passes the
// message-box version; tests pass a recorder.
class Messages
{
public:
    virtual ~Messages() = default;
    // Simple message box: the text, the application title, one OK button.
    virtual void showMessage(const QString &text) = 0;
    // General error report: error icon, text as given.
    virtual void showError(const QString &text) = 0;
};

class MessageBoxes : public Messages
{
public:
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
};
