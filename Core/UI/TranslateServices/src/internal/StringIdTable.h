// The built-in table of the 1036 known string ids and their fixed numbers.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// Adds every entry of the table to table.
void FillStringIdTable(std::map<std::string, int32_t>& table);
