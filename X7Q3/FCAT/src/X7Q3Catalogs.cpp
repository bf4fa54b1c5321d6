#include "X7Q3Catalogs.h"

#include "X7Q3Configurations.h"

void ListX7Q3Catalogs(const X7Q3CatalogStore&)
{
}

CX7Q3CatalogTable& X7Q3CatalogTable()
{
    static CX7Q3CatalogTable table;
    return table;
}
