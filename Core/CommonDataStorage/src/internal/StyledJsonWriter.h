// The styled JSON text of the settings values, written by hand: the same
// bytes as jsoncpp's stream writer with three-space indentation, UTF-8 as
// is, no comments and 17 significant digits, at a fraction of its cost (the
// filter writes the page programme's long text for every job).
//
// Layout: members in name order, each on a line of its own as
// `"name" : value`; a non-empty object or an array that does not fit on one
// line starts on a new line at its key's indentation; an array of at most 24
// scalars or empty containers that fits in 74 columns stays on one line as
// `[ 1, 2, 3 ]`.
#pragma once

#include <string>

#include <json/value.h>

// The text of root, without a final line end.
std::string WriteStyledJson(const Json::Value& root);
