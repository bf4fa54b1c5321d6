// Compiles a readable catalog source into "FCAT 2.1" bytes with the catalog
// library's own writer:  tools_CatalogCompiler <source> <output>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "CatalogSource.h"

namespace
{

// Reads the whole file in binary mode, so the line endings reach the parser unchanged. An empty
// file counts as read, because the failed insertion marks the buffer, not the input stream.
bool readFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

}  // namespace

// Exits with 2 for a wrong argument count, 1 for a read, compile or write failure, and 0 once the
// output is in place.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: " << argv[0] << " <catalog source> <output file>\n";
        return 2;
    }
    const std::string sourcePath = argv[1];
    const std::string outputPath = argv[2];
    std::string text;
    if (!readFile(sourcePath, text))
    {
        std::cerr << sourcePath << ": cannot read\n";
        return 1;
    }
    std::string bytes;
    std::string error;
    if (!TryCompileCatalogSource(text, sourcePath, bytes, error))
    {
        std::cerr << error << "\n";
        return 1;
    }

    // The bytes go to a neighbouring file first, so a failed write leaves an existing output as it
    // was.
    const std::string temporary = outputPath + ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush())
        {
            std::cerr << temporary << ": cannot write\n";
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), outputPath.c_str()) != 0)
    {
        std::cerr << outputPath << ": cannot write\n";
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
