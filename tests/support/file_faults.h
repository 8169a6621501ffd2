#pragma once

#include <string>

#include "io/file_system.h"

// Makes every operation op of the file layer fail with err, on any path.
inline void failEvery(ini::FileOperation op, int err) {
    ini::setFileFaultHook([op, err](ini::FileOperation asked, const std::string&) { return asked == op ? err : 0; });
}
