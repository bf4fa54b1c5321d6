// Usage: ConstraintHost "<queue model name>"  < commands
// Runs inside a driver bundle, whose resources it finds from its own path.
#include <exception>
#include <iostream>

#include "ConstraintHostSession.h"
#include "DataStorage.h"
#include "PlatformBundle.h"
#include "StringServices.h"
#include "SystemUtils.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: ConstraintHost \"<queue model name>\" < commands\n";
        return 2;
    }
    std::string bundle;
    if (!TryGetBundleFolderOfExecutable(bundle))
    {
        std::cerr << "ERROR: ConstraintHost - not inside a driver bundle\n";
        return 1;
    }
    TLQ550_SystemUtils::appBundlePath = bundle;
    try
    {
        TLQ550_DataStorage* pStore = TLQ550_DataStorage::GetInstance(stringToWString(argv[1]));
        // The store opens none for a name no family claims.
        if (!pStore)
        {
            std::cerr << "ERROR: ConstraintHost - no product family has the model \"" << argv[1] << "\"\n";
            TLQ550_DataStorage::DestroyInstance();
            return 1;
        }
        ConstraintHostSession session(pStore);
        const bool ok = session.Run(std::cin, std::cout);
        TLQ550_DataStorage::DestroyInstance();
        return ok ? 0 : 1;
    }
    catch (const std::exception& e)
    {
        std::cerr << "ERROR: ConstraintHost - " << e.what() << '\n';
        return 1;
    }
}
