/*
 * Asks the page about every request the engine makes and blocks each address that the page's
 * MayLoad refuses.
 */
#include "preview/browser/BrowserRequestFilter.h"

#include "preview/browser/BrowserPage.h"

namespace lumo {

BrowserRequestFilter::BrowserRequestFilter(BrowserPage *page)
    : QWebEngineUrlRequestInterceptor(page)
    , m_page(page)
{
}

void BrowserRequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!m_page->MayLoad(info.requestUrl()))
        info.block(true);
}

} // namespace lumo
