// The platform's client factory: the first client of each kind it is asked
// for, made for the handler of that first request. It does not own them.
#pragma once

#include "ISystemFactory.h"
#include "MainQueue.h"

class SystemFactory : public ISystemFactory
{
public:
    // Clients deliver to queue (by default the installed main queue).
    explicit SystemFactory(ui::IMainQueue* queue = nullptr) : m_queue(queue) {}

    IHttpClient* CreateHttpClient(IBidiHandler& handler) override;
    ISnmpClient* CreateSnmpClient(IBidiHandler& handler) override;

private:
    ui::IMainQueue* m_queue;
    IHttpClient* m_pHttpClient = nullptr;
    ISnmpClient* m_pSnmpClient = nullptr;
};
