// Test helper: sets environment variables for one scope and restores them.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class ScopedEnv
{
public:
    // A null value unsets the variable for the scope.
    explicit ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values);
    explicit ScopedEnv(const std::vector<std::pair<const char*, const char*>>& values);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    struct Saved
    {
        std::string name;
        bool set;
        std::string value;
    };
    std::vector<Saved> m_saved;
};
