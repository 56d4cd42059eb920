/*
 * Blocks each engine request whose address the page's MayLoad refuses, for the use that UseOf
 * derives from the request's resource type.
 */
#include "preview/seal/SealedRequestFilter.h"

#include "preview/seal/SealedPage.h"

namespace lumo {

SealedRequestFilter::SealedRequestFilter(SealedPage *page)
    : QWebEngineUrlRequestInterceptor(page)
    , m_page(page)
{
}

void SealedRequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!m_page->MayLoad(info.requestUrl(), SealedPage::UseOf(info.resourceType())))
        info.block(true);
}

} // namespace lumo
