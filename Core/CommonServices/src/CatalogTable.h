#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

// One compiled-in feature catalog ("FCAT 2.1"): constant data that is never
// copied or freed, so the address stays valid for the whole process.
struct CatalogBlob
{
    const unsigned char* m_pData;
    int m_iSize;  // exact length in bytes
};

// Receives one catalog of a family under its key.
using CatalogStore = std::function<void(const std::string& key, const CatalogBlob& blob)>;
// Hands every catalog of a family to the store, once per key.
using CatalogLister = std::function<void(const CatalogStore& store)>;

// The catalog lookup tables of one product family: key to catalog address
// and key to catalog length. Each family keeps one table of its own for the
// whole process; it starts empty, is filled once on demand and is then only
// read. Not thread-safe: the fill must not race a lookup.
class CCatalogTable
{
public:
    // When the table is empty, takes every catalog the lister hands over and
    // binds "DEFAULT" to the blob listed under defaultKey (no "DEFAULT" when
    // that key has none); otherwise does nothing. All or nothing: when the
    // lister or a store throws, the exception is passed on and the table stays
    // empty, so the next call fills it.
    void FillOnce(const CatalogLister& listCatalogs, const std::string& defaultKey);

    // Null when the key is absent or the table was never filled.
    const unsigned char* GetConfiguration(const std::string& key) const;
    // 0 in the same cases.
    int GetBufferSize(const std::string& key) const;

    // Keys in the table; the two maps always hold the same keys.
    std::size_t size() const;
    bool empty() const;

private:
    std::map<std::string, const unsigned char*> m_configLUT;
    std::map<std::string, int> m_bufferSizeLUT;
};
