#pragma once

#include <string>

class QLocale;

// The character the locale writes between hours and minutes (UTF-8), read
// from its time format; a colon when the format shows none.
std::string timeSeparatorOf(const QLocale& locale);
