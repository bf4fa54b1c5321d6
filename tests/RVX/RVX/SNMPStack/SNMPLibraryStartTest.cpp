// The SNMP library starts on the first request, on a worker thread, while
// other threads of the dialog read the environment (the HTTP client does on
// its own start). Starting it must write nothing there: setenv racing a
// getenv crashes the reader. Every environment write of this test program
// is counted on its way to the C library.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdlib>

#include "PeerServers.h"
#include "TLQ550_SNMPComm.h"

namespace
{
std::atomic<bool> g_counting{false};
std::atomic<int> g_environmentWrites{0};

template <typename Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void Count()
{
    if (g_counting)
        ++g_environmentWrites;
}
}  // namespace

extern "C" int setenv(const char* name, const char* value, int overwrite)
{
    Count();
    static const auto next = Next<int (*)(const char*, const char*, int)>("setenv");
    return next(name, value, overwrite);
}

extern "C" int unsetenv(const char* name)
{
    Count();
    static const auto next = Next<int (*)(const char*)>("unsetenv");
    return next(name);
}

extern "C" int putenv(char* text)
{
    Count();
    static const auto next = Next<int (*)(char*)>("putenv");
    return next(text);
}

// Each case runs in a process of its own under ctest, so this request is the
// one that starts the library.
TEST(SNMPLibraryStartTest, TheFirstRequestStartsTheLibraryWithoutWritingTheEnvironmentOrLoadingModules)
{
    unsetenv("MIBS");  // the library's default module list is what must stay unloaded
    TLQ550_SNMPComm::SetTimeoutMicroseconds(100000);
    const std::string host = "127.0.0.1:" + std::to_string(peers::FreePort(SOCK_DGRAM));

    testing::internal::CaptureStderr();
    g_counting = true;
    std::optional<TLQ550_PollError> error;
    TLQ550_SNMPComm::snmpV2RetrieveOID("1.3.6.1.2.1.1.5.0", host, "public", false, &error);
    g_counting = false;
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(error.has_value());  // nobody answers on that port
    EXPECT_EQ(g_environmentWrites.load(), 0);
    EXPECT_EQ(errors.find("Cannot find module"), std::string::npos) << errors;
    EXPECT_EQ(std::getenv("MIBS"), nullptr);
}
