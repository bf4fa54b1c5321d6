// The fonts the tab caption dialog offers: the families that fontconfig
// knows (through pango's fontconfig font map), by family name.
#pragma once

#include <string>
#include <vector>

// Every family name once, sorted without regard to case.
std::vector<std::string> AvailableFontFamilies();

// The family that fontconfig matches for a stored name ("Courier" gives the
// installed Courier substitute); empty when nothing matches.
std::string MatchedFontFamily(const std::string& name);
