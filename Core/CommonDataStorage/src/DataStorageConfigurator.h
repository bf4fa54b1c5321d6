// Writes the defaults that depend on the printer (its driver specifications
// and capability object) or on the user's locale, once, while the store is
// initialised: after the items exist and before each takes its default.
#pragma once

// True when the user's locale measures in metric units.
bool IsMetricSystem();

class CDataStorageConfigurator
{
public:
    CDataStorageConfigurator() = default;
    virtual ~CDataStorageConfigurator() = default;

    // Runs every step below in this order.
    void configureDataItemDefaults();

    void configureDataTypeEnableColourPreSets();
    void configureDataTypeEnableMailBox();
    void configureDataTypeHalftone();
    // Stores the temporary media; must run before configureDataTypeCovers.
    void configureDataTypeMediaCatalog();
    void configureDataTypeCovers();
    void configureDataTypePaperSize();
    void configureDataTypeResolution();
    void configureDataTypeImageSmoothing();
    void configureDataTypeScale();
    void configureDataTypeWatermark();
    void configureDataTypeEnableBrightnessContrast();
    void configureDataTypeEnginePaperLimits();
    void configureDataTypeCurrentPrinterConfiguration();
    void configureDataTypeSystemCapabilities();
    void configureDataTypePaperSizesCollection();
    void configureDataTypeDriverContext();
    void configureDataTypeTemplateCollection();
};
