#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TLQ550_ADetector.h"
#include "TLQ550_APredicate.h"
#include "TLQ550_ICatalog.h"

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

class IWriteState
{
public:
    virtual ~IWriteState() {}
};

class AWriteStream;

// Which section is being read, and that section reader's own state.
struct WritePartsState : IWriteState
{
    using Reader = bool (AWriteStream::*)();
    Reader reader = nullptr;
    std::unique_ptr<IWriteState> state;
};

// The "FCAT 2.1" parser. Accepts a catalog in chunks cut anywhere and feeds the
// rule store it was opened over; several catalogs merge into one store.
class AWriteStream : public iface::fcat::TLQ550_IWriteStream
{
public:
    static const std::string smVersion;

    explicit AWriteStream(const std::shared_ptr<iface::fcat::TLQ550_IBuilder>& builder);
    ~AWriteStream() override;

    bool addChunk(const void* data, int length, int& consumed) override;
    bool mergeNextModule() override;
    bool commit() override;
    const std::string& getError() const override { return m_error; }
    // The current catalog was read to its end marker. A catalog cut short is
    // accepted chunk by chunk; only this tells it apart from a whole one.
    bool isComplete() const { return m_status == Complete; }

private:
    enum Status
    {
        Writing = 0,
        Error = 1,
        Complete = 2
    };
    // Every name and value read so far; inTable marks the entries of the
    // current catalog's string table.
    struct SymbolEntry
    {
        std::shared_ptr<iface::fcat::TLQ550_IAttribute> attribute;
        bool inTable = false;
    };
    using SymbolMap = std::map<std::string, SymbolEntry>;

    // Each returns false when the chunk ran out first; the partial item stays pending.
    bool readBufferString(std::string& text);
    bool readBufferInteger(int& value);
    void addSymbol(const std::string& text);
    void addAttribute(const std::string& name, const std::shared_ptr<iface::fcat::TLQ550_IAttribute>& attribute);
    // Empty for ids outside the table and strings that name no attribute.
    std::shared_ptr<iface::fcat::TLQ550_IAttribute> getAttribute(int id) const;
    const std::string* getSymbol(int id) const;
    void setError(const std::string& text);
    void enterTable(SymbolMap::iterator entry);
    // The entry of the text, added when new; no allocation for a known text.
    SymbolMap::iterator findOrAddSymbol(const std::string& text);

    void writeParts();
    // Section readers: true when they stopped for lack of input, false when done.
    bool writeVersion();
    bool writeSymbolicAttributes();
    bool writeNumericAttributes();
    bool writeLabels();
    bool writeDescriptions();
    bool writeContradictions();

    const unsigned char* m_chunk = nullptr;
    size_t m_chunkLength = 0;
    size_t m_position = 0;
    std::string m_pendingString;
    uint32_t m_pendingInteger = 0;
    int m_pendingBytes = 0;
    SymbolMap m_symbols;
    std::vector<SymbolMap::iterator> m_table;
    std::shared_ptr<iface::fcat::TLQ550_IBuilder> m_builder;
    // The builder when it is this library's rule store: rules reach it without casts.
    TLQ550_ADetector* m_store = nullptr;
    std::unique_ptr<WritePartsState> m_parts;
    Status m_status = Writing;
    std::string m_error;
};

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
