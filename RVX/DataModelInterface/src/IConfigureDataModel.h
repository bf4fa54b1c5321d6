// What the bridge needs of printer communication: the handlers it creates,
// starts and deletes, and the colour-set validator it registers. The
// plug-in supplies a factory; the filter supplies none and so links no
// printer-communication code.
#pragma once

class IConstraint;
class IDataModel;

class IConfigureDataModel
{
public:
    virtual ~IConfigureDataModel() = default;
    // Starts the handler's requests; answers arrive later on the main thread.
    virtual void Configure() = 0;
};

class IPrinterCommunicationFactory
{
public:
    virtual ~IPrinterCommunicationFactory() = default;
    // Each returns a new handler owned by the caller.
    virtual IConfigureDataModel* CreateSnmpHandler(IDataModel* pModel) = 0;
    virtual IConfigureDataModel* CreateMediaCatalogHandler() = 0;
    virtual IConfigureDataModel* CreateMediaUsageHandler() = 0;
    virtual IConfigureDataModel* CreateDestinationsHandler() = 0;
    virtual IConfigureDataModel* CreateColorPresetsHandler() = 0;
    // A new colour-set validator owned by the caller.
    virtual IConstraint* CreateColorSetInputValidator() = 0;
};
