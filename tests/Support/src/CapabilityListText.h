// The option lists of a family's capability object as text, so that tables
// and failure messages read alike.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "ISystemCapabilities.h"

namespace captest {

inline std::string Text(const std::vector<CStapleOption>& options)
{
    std::ostringstream out;
    for (const CStapleOption& o : options)
        out << (out.tellp() > 0 ? " " : "") << "(" << o.kind << "," << o.position << "," << o.saddlePress << ")";
    return out.str();
}

inline std::string Text(const std::vector<CFoldOption>& options)
{
    std::ostringstream out;
    for (const CFoldOption& o : options)
        out << (out.tellp() > 0 ? " " : "") << o.fold;
    return out.str();
}

inline std::string Text(const std::vector<CPunchOption>& options)
{
    std::ostringstream out;
    for (const CPunchOption& o : options)
        out << (out.tellp() > 0 ? " " : "") << "(" << o.holes << "," << o.position << ")";
    return out.str();
}

inline std::string Text(const std::vector<CPerfectBindOption>& options)
{
    std::ostringstream out;
    for (const CPerfectBindOption& o : options)
        out << (out.tellp() > 0 ? " " : "") << "(" << o.kind << "," << o.location << ")";
    return out.str();
}

// Location names in order; a "-" after a name marks a tray without offset stacking.
inline std::string Text(const std::vector<COutputLocation>& locations)
{
    std::string out;
    for (const COutputLocation& l : locations)
        out += (out.empty() ? "" : " ") + l.m_strLocationName + (l.m_bOffsetStack ? "" : "-");
    return out;
}

}  // namespace captest
