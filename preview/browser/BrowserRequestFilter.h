#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace lumo {

class BrowserPage;

// Refuses every request of a page that its BrowserPage does not allow:
// scripts, pictures, frames and fetches alike.
class BrowserRequestFilter : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    explicit BrowserRequestFilter(BrowserPage *page);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    BrowserPage *m_page;
};

} // namespace lumo
