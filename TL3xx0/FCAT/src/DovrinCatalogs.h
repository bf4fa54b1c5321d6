#ifndef DOVRINCATALOGS_H
#define DOVRINCATALOGS_H

#include <string>

// One compiled-in feature catalog stream ("FCAT 2.1"). Constant data that is
// never copied or freed, so the pointer stays valid for the whole process.
struct DovrinCatalog
{
    const unsigned char* m_pData;
    int m_iSize;  // exact length in bytes
};

// The catalog of a Dovrin configuration identifier, of a Dovrin module name,
// of "DRIVER_FAMILY" or of "DRIVER_GENERAL"; false, catalog untouched, for any
// other key.
bool TryGetDovrinCatalog(const std::string& key, DovrinCatalog& catalog);

#endif
