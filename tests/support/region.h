#pragma once

#include "calcutils/numbertext.h"

// For as long as it lives, the number separators of a region that writes
// decimal as its decimal separator (the other of "." and "," groups
// thousands); then the program's own again.
class RegionSeparators
{
public:
    explicit RegionSeparators(char decimal) { numberSeparators() = {decimal, decimal == ',' ? '.' : ','}; }
    ~RegionSeparators() { numberSeparators() = {}; }
    RegionSeparators(const RegionSeparators &) = delete;
    RegionSeparators &operator=(const RegionSeparators &) = delete;
};
