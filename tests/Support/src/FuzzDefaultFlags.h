#pragma once
// libFuzzer flags that a fuzz target turns on unless its command line says
// otherwise. Called from LLVMFuzzerInitialize.
#include <cstring>
#include <initializer_list>
#include <vector>

// Adds each flag ("-name=value") to the command line that does not name it
// already. libFuzzer keeps the pointers, so the new argv lives as long as
// the process, and flags must be string literals.
inline void AddDefaultFuzzFlags(int* argc, char*** argv, std::initializer_list<const char*> flags)
{
    static std::vector<char*>* args = new std::vector<char*>((*argv), (*argv) + *argc);
    for (const char* flag : flags)
    {
        const std::size_t name = static_cast<std::size_t>(std::strchr(flag, '=') - flag) + 1;
        bool given = false;
        for (int i = 1; i < *argc; ++i)
            given = given || std::strncmp((*argv)[i], flag, name) == 0;
        if (!given)
            args->push_back(const_cast<char*>(flag));  // libFuzzer never writes into its arguments
    }
    args->push_back(nullptr);
    *argc = static_cast<int>(args->size()) - 1;
    *argv = args->data();
}
