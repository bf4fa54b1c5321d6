/*
 * Keeps two maps under the same keys, one to a catalog's address and one to its length. FillOnce
 * builds both in locals before the members change, and the lookups read the members without adding
 * keys.
 */
#include "X7Q3CatalogTable.h"

void CX7Q3CatalogTable::FillOnce(const X7Q3CatalogLister& listCatalogs, const std::string& defaultKey)
{
    // Emptiness is the only sign of a fill, so a lister that hands over nothing is called again
    // next time.
    if (!m_configLUT.empty())
        return;
    // Filled aside and swapped in whole, so a throwing store leaves nothing behind.
    std::map<std::string, const unsigned char*> configLUT;
    std::map<std::string, int> bufferSizeLUT;
    listCatalogs([&](const std::string& key, const X7Q3CatalogBlob& blob) {
        // A key listed twice keeps its last blob, in both maps alike.
        configLUT[key] = blob.m_pData;
        bufferSizeLUT[key] = blob.m_iSize;
    });
    const auto found = configLUT.find(defaultKey);
    if (found != configLUT.end())
    {
        const int size = bufferSizeLUT[defaultKey];
        // Inserting leaves map iterators valid, so found can still be read here. Without
        // defaultKey no "DEFAULT" is added.
        configLUT["DEFAULT"] = found->second;
        bufferSizeLUT["DEFAULT"] = size;
    }
    m_configLUT.swap(configLUT);
    m_bufferSizeLUT.swap(bufferSizeLUT);
}

const unsigned char* CX7Q3CatalogTable::GetConfiguration(const std::string& key) const
{
    const auto found = m_configLUT.find(key);
    return found == m_configLUT.end() ? nullptr : found->second;
}

int CX7Q3CatalogTable::GetBufferSize(const std::string& key) const
{
    const auto found = m_bufferSizeLUT.find(key);
    return found == m_bufferSizeLUT.end() ? 0 : found->second;
}

std::size_t CX7Q3CatalogTable::size() const
{
    return m_configLUT.size();
}

bool CX7Q3CatalogTable::empty() const
{
    return m_configLUT.empty();
}
