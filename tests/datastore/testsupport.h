#pragma once

#include "datastore/table.h"
#include "tests/support/workdir.h"

#include <cstdint>
#include <string>
#include <vector>

std::vector<unsigned char> readBytes(const std::string &path);
void writeBytes(const std::string &path, const std::vector<unsigned char> &bytes);
std::uint32_t leValue(const std::vector<unsigned char> &bytes, std::size_t offset, int size);

// The record bytes of slot n of a table file, from the header lengths.
std::string recordText(const std::vector<unsigned char> &bytes, std::size_t slot);

// Adds one TEMPAMORT row: year text, due date and the five amounts.
void appendAmortRow(TTable &table, int year, int month, int day, double n1, double n2, double n3, double n4, double n5);

// Hooks on the real files that count the writes and make the chosen one
// (1 for the first) fail with EIO, and with failSync every sync.
struct FailingWrites
{
    int writes = 0;
    int failAt = 0;
    bool failSync = false;
    FileHooks hooks();
};
