#ifndef X7Q3CATALOGTABLE_H
#define X7Q3CATALOGTABLE_H

#include <functional>
#include <map>
#include <string>

// One compiled-in feature catalog ("FCAT 2.1"): constant data that is never
// copied or freed, so the address stays valid for the whole process.
struct X7Q3CatalogBlob
{
    const unsigned char* m_pData;
    int m_iSize;  // exact length in bytes
};

// Receives one catalog under its key.
using X7Q3CatalogStore = std::function<void(const std::string& key, const X7Q3CatalogBlob& blob)>;
// Hands every catalog of the family to the store, once per key.
using X7Q3CatalogLister = std::function<void(const X7Q3CatalogStore& store)>;

// The family's catalog lookup tables: key to catalog address and key to
// catalog length. Starts empty, is filled once on demand and is then only
// read. Not thread-safe: the fill must not race a lookup.
class CX7Q3CatalogTable
{
public:
    // When the table is empty, takes every catalog the lister hands over and
    // binds "DEFAULT" to the blob listed under defaultKey; otherwise does
    // nothing. All or nothing: when the lister or a store throws, the
    // exception is passed on and the table stays empty, so the next call
    // fills it.
    void FillOnce(const X7Q3CatalogLister& listCatalogs, const std::string& defaultKey);

    // Null when the key is absent or the table was never filled.
    const unsigned char* GetConfiguration(const std::string& key) const;
    // 0 in the same cases.
    int GetBufferSize(const std::string& key) const;

    std::size_t size() const;
    bool empty() const;

private:
    std::map<std::string, const unsigned char*> m_configLUT;
    std::map<std::string, int> m_bufferSizeLUT;
};

#endif
