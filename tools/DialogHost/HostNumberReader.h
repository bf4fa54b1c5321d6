// How the host reads every number it is given (script words, the session
// file, settings' texts): decimal only, by the classic "C" rules whatever the
// process locale, the whole text and nothing else; no blanks, hexadecimal,
// "inf" or "nan". Both leave number untouched when they answer false.
#pragma once

#include <string>

// An optional sign and digits, the value within int.
bool TryReadWholeNumber(const std::string& text, int& number);
// A finite number: an optional sign, digits with an optional point and
// fraction (at least one digit in all), an optional exponent.
bool TryReadDecimalNumber(const std::string& text, double& number);
