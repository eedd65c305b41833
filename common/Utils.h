#pragma once

// Static helpers that belong to no one class, so any part of the program can use them without
// depending on another.
class Utils
{
public:
    // Sum of `length` bytes read as unsigned values; 0 when length <= 0. Callers keep the low 16 bits.
    static int getCheckSum(const char* data, int length);
};
