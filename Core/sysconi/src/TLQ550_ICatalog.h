#pragma once

#include <memory>
#include <string>

#include "TLQ550_IDetector.h"

namespace vek
{
namespace iface
{
namespace fcat
{

// The "FCAT 2.1" parser: catalogs are written into it.
class TLQ550_IWriteStream : public IReference
{
public:
    // Parses what it can of the chunk; consumed gets the bytes used. False once
    // an error was found (the text is in getError()).
    virtual bool addChunk(const void* data, int length, int& consumed) = 0;
    // Starts the next catalog merged into the same rule store.
    virtual bool mergeNextModule() = 0;
    // Hands the complete rule store to the catalog.
    virtual bool commit() = 0;
    virtual const std::string& getError() const = 0;
};

// The "FCAT 2.1" serializer: a catalog is read out of it in chunks.
class TLQ550_IReadStream : public IReference
{
public:
    // The next 1 to 4096 bytes, valid until the next call; false when all are out.
    virtual bool getChunk(const void*& data, int& length) = 0;
};

// The process-wide catalog.
class TLQ550_ICatalog : public IReference
{
public:
    static std::shared_ptr<TLQ550_ICatalog> GetCatalog();

    virtual std::shared_ptr<TLQ550_IReadStream> openReadStream(bool withDescriptions) = 0;
    virtual std::shared_ptr<TLQ550_IWriteStream> openWriteStream() = 0;
    virtual std::shared_ptr<TLQ550_IBuilder> openBuilder() = 0;
    // The rule store of the most recent commit; empty before the first.
    virtual std::shared_ptr<TLQ550_IDetector> getDetector() = 0;
};

}  // namespace fcat
}  // namespace iface
}  // namespace vek
