#pragma once

#include <ctime>

// 5 March 2011, 14:07:09: the clock the tests of the translated file's header use.
inline std::tm march5th2011() {
    std::tm time{};
    time.tm_mday = 5;
    time.tm_mon = 2;
    time.tm_year = 111;
    time.tm_hour = 14;
    time.tm_min = 7;
    time.tm_sec = 9;
    return time;
}
