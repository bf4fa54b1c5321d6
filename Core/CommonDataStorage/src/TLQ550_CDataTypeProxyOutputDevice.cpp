// The output location and the bin name the ticket uses for it.
#include <memory>

#include "ISystemCapabilities.h"
#include "PrinterDriverSpecs.h"
#include "ProxySupport.h"
#include "StringServices.h"

// Keeps the output location as fixed text in the DT_OUTPUT_DEVICE item, together with the bin name
// the system capabilities give for it. Both setters end in one read, change and write back of the
// whole item; the overload without a source passes DS_CONSTRAINT. The getter hands out the stored
// location for the current value and only a status for the effective one.
bool TLQ550_CDataTypeProxyOutputDevice::SetCurrentValue(DATASRC eSource, const std::string& locationName)
{
    auto device = std::make_unique<CDataTypeOutputDevice>();
    ProxySupport::Store()->getDataItem(DT_OUTPUT_DEVICE, *device);
    SetFixedText(device->m_szOutputIdentifier, locationName.c_str(), 256);
    ISystemCapabilities* pCapabilities = CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities;
    if (pCapabilities != nullptr)
    {
        // The lookup takes the text as it was stored in the fixed field, not the argument. An
        // empty answer leaves the bin name read from the item.
        const std::string bin = pCapabilities->GetJDFNameForOutputLocation(GetFixedText(device->m_szOutputIdentifier));
        if (!bin.empty())
            SetFixedText(device->m_strOutputBin, stringToWString(bin), 256);
    }
    return ProxySupport::Store()->setDataItem(eSource, DT_OUTPUT_DEVICE, *device);
}

int32_t TLQ550_CDataTypeProxyOutputDevice::GetCurrentValue(std::string& value, const std::string&,
                                                           EValueType eValueType) const
{
    int32_t status = 0;
    if (eValueType == VALUETYPE_CURRENT)
    {
        auto device = std::make_unique<CDataTypeOutputDevice>();
        ProxySupport::Store()->getDataItem(DT_OUTPUT_DEVICE, *device);
        value = GetFixedText(device->m_szOutputIdentifier);
        if (value == "Automatic")
            status = 4;
    }
    else if (eValueType == VALUETYPE_EFFECTIVE)
    {
        status = 10;
    }
    return ProxySupport::MarkInitiator(status, DT_OUTPUT_DEVICE);
}

bool TLQ550_CDataTypeProxyOutputDevice::SetCurrentValue(std::string value, const std::string&) const
{
    return SetCurrentValue(DS_CONSTRAINT, value);
}
