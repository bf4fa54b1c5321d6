#include "CatalogTable.h"

#include <utility>

void CCatalogTable::FillOnce(const CatalogLister& listCatalogs, const std::string& defaultKey)
{
    if (!m_configLUT.empty())
        return;
    // Filled aside and swapped in only when complete, so that a failure part
    // way through cannot leave a partial table that later calls take as full.
    std::map<std::string, const unsigned char*> configLUT;
    std::map<std::string, int> bufferSizeLUT;
    listCatalogs([&](const std::string& key, const CatalogBlob& blob) {
        configLUT[key] = blob.m_pData;
        bufferSizeLUT[key] = blob.m_iSize;
    });
    const auto found = configLUT.find(defaultKey);
    if (found != configLUT.end())
    {
        const int size = bufferSizeLUT.at(defaultKey);
        configLUT["DEFAULT"] = found->second;
        bufferSizeLUT["DEFAULT"] = size;
    }
    m_configLUT.swap(configLUT);
    m_bufferSizeLUT.swap(bufferSizeLUT);
}

const unsigned char* CCatalogTable::GetConfiguration(const std::string& key) const
{
    const auto found = m_configLUT.find(key);
    return found == m_configLUT.end() ? nullptr : found->second;
}

int CCatalogTable::GetBufferSize(const std::string& key) const
{
    const auto found = m_bufferSizeLUT.find(key);
    return found == m_bufferSizeLUT.end() ? 0 : found->second;
}

std::size_t CCatalogTable::size() const
{
    return m_configLUT.size();
}

bool CCatalogTable::empty() const
{
    return m_configLUT.empty();
}
