// The exception the platform raises for a broken precondition, such as a
// bundle resource that is not there. Name and reason are kept apart, as the
// platform reports them; what() is the reason.
#pragma once

#include <stdexcept>
#include <string>

class PlatformException : public std::runtime_error
{
public:
    PlatformException(const std::string& name, const std::string& reason)
        : std::runtime_error(reason), m_name(name), m_reason(reason)
    {
    }

    const std::string& Name() const { return m_name; }
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_name;
    std::string m_reason;
};
