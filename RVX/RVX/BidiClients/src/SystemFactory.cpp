/*
 * Creates each kind of client on first request and returns that same one afterwards.
 */
#include "SystemFactory.h"

#include "HttpClient.h"
#include "SnmpClient.h"

IHttpClient* SystemFactory::CreateHttpClient(IBidiHandler& handler)
{
    // On later calls the handler passed in is ignored.
    if (!m_pHttpClient)
        m_pHttpClient = new HttpClient(handler, m_queue);
    return m_pHttpClient;
}

ISnmpClient* SystemFactory::CreateSnmpClient(IBidiHandler& handler)
{
    if (!m_pSnmpClient)
        m_pSnmpClient = new SnmpClient(handler, m_queue);
    return m_pSnmpClient;
}
