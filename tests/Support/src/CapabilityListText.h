// The option lists of a family's capability object as text, so that tables
// and failure messages read alike.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "ISystemCapabilities.h"

namespace captest
{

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

// Minimum width, maximum width, minimum height, maximum height, then the unit code.
inline std::string Text(const PaperSizeLimits& l)
{
    std::ostringstream out;
    out << l.m_dMinWidth << " " << l.m_dMaxWidth << " " << l.m_dMinHeight << " " << l.m_dMaxHeight << " unit"
        << l.m_eUnit;
    return out.str();
}

// The two flags, then the three limit blocks.
inline std::string Text(const TrimmingCapabilities& t)
{
    return std::to_string(t.m_iTrimSizeAllowed) + " " + std::to_string(t.m_iFinishedSizeAllowed) + " | " +
           Text(t.m_FirstLimits) + " | " + Text(t.m_SecondLimits) + " | " + Text(t.m_ThirdLimits);
}

// Name, type, order code and kind, "/requires" for a module offered only
// with an option, the second name where it differs, then the instances and
// the options, each described the same way.
inline std::string Describe(const CModuleSpecification& m)
{
    std::ostringstream out;
    out << m.m_strModuleName << "/" << m.m_strModuleType << "/" << m.m_iOrder << "/kind" << m.m_iModuleKind
        << (m.m_bRequiresOption ? "/requires" : "");
    if (m.m_strSecondName != m.m_strModuleName)
        out << "/second=" << m.m_strSecondName;
    if (!m.m_vInstances.empty())
    {
        out << " instances[";
        for (const CModuleSpecification& i : m.m_vInstances)
            out << " " << Describe(i);
        out << " ]";
    }
    if (!m.m_vOptions.empty())
    {
        out << " options[";
        for (const CModuleSpecification& o : m.m_vOptions)
            out << " " << Describe(o);
        out << " ]";
    }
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
