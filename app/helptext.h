#pragma once

#include <QString>

// The command line's --help: every command and option, with examples.
QString helpText();
// The command line's --version.
QString versionText();
