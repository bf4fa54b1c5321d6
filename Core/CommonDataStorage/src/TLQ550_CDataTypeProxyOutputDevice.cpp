// The output location and the bin name the ticket uses for it.
#include <memory>

#include "ISystemCapabilities.h"
#include "PrinterDriverSpecs.h"
#include "ProxySupport.h"
#include "StringServices.h"

void TLQ550_CDataTypeProxyOutputDevice::SetCurrentValue(DATASRC eSource, const std::string& locationName)
{
    auto device = std::make_unique<CDataTypeOutputDevice>();
    ProxySupport::Store()->getDataItem(DT_OUTPUT_DEVICE, *device);
    SetFixedText(device->m_szOutputIdentifier, locationName.c_str(), 256);
    ISystemCapabilities* pCapabilities = CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities;
    if (pCapabilities != nullptr)
    {
        const std::string bin = pCapabilities->GetJDFNameForOutputLocation(GetFixedText(device->m_szOutputIdentifier));
        if (!bin.empty())
            SetFixedText(device->m_strOutputBin, stringToWString(bin), 256);
    }
    ProxySupport::Store()->setDataItem(eSource, DT_OUTPUT_DEVICE, *device);
}
