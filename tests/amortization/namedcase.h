#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// The start of a row of a parameterised test's table: its name, which names
// the row's test and stands for the row in test listings and failures
// instead of its bytes.
struct NamedCase
{
    const char *name;

    friend std::ostream &operator<<(std::ostream &os, const NamedCase &c) { return os << c.name; }
};

// Names each test of a table after its row, as the last argument of
// INSTANTIATE_TEST_SUITE_P.
inline constexpr auto caseName = [](const auto &info) { return std::string(info.param.name); };
