// The main of a fuzz target outside the libFuzzer build: runs the target once
// on every file named on the command line and on every file in the folders
// named there; arguments that begin with "-" (libFuzzer options) are skipped.
// Compiled into each fuzz target by osprel_fuzzer; empty in the support
// library, whose test programs have a main of their own.
#ifdef OSPREL_FUZZ_REPLAY_MAIN

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Optional, as under libFuzzer: a target's set-up before the first input.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i)
    {
        if (argv[i][0] == '-')
            continue;
        const fs::path arg(argv[i]);
        std::error_code error;
        if (fs::is_directory(arg, error))
        {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(arg, error))
            {
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            }
            if (error)
            {
                std::fprintf(stderr, "cannot list %s: %s\n", argv[i], error.message().c_str());
                return 1;
            }
            if (files.empty())
            {
                std::fprintf(stderr, "no inputs in %s\n", argv[i]);
                return 1;
            }
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        }
        else
        {
            inputs.push_back(arg);
        }
    }

    for (const fs::path& path : inputs)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
        {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        // A buffer of exactly the input's size, so that the sanitizers catch a
        // read past it as they do under libFuzzer.
        const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "Running: %s\n", path.c_str());
        LLVMFuzzerTestOneInput(data.empty() ? nullptr : data.data(), data.size());
    }
    std::fprintf(stderr, "Replayed %zu inputs\n", inputs.size());
    return 0;
}

#endif
