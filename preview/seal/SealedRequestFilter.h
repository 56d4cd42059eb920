#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace lumo {

class SealedPage;

// Refuses every request of a page that its SealedPage does not allow, by
// address and by what the page wants it for: documents, scripts, style
// sheets, pictures, fetches, sockets and pings alike.
class SealedRequestFilter : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    explicit SealedRequestFilter(SealedPage *page);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    SealedPage *m_page;
};

} // namespace lumo
