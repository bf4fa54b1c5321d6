// The current printer configuration identifier, put together from the pieces
// kept in the current printer configuration item.
#include "DataStorage.h"
#include "PrinterConfigurationServices.h"

std::string TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentPrinterConfigurationId()
{
    CDataTypeCurrentPrinterConfiguration configuration;
    TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_NONE)
        ->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, configuration);
    std::string identifier = GetFixedText(configuration.m_szEngineConfiguration);
    PrinterConfigurationServices::AppendToConfigurationIdentifier(
        identifier, GetFixedText(configuration.m_szPaperInputConfiguration));
    PrinterConfigurationServices::AppendToConfigurationIdentifier(
        identifier, GetFixedText(configuration.m_szFinisherConfiguration));
    return identifier;
}
