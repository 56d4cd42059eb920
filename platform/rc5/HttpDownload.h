#pragma once
#include "platform/rc5/RichClient.h"

#include <QPointer>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace lumo {

// One address at a time over Qt Network. The completion runs from the event
// loop; a download object destroyed before it completes reports nothing.
class HttpDownload final : public rc5::cDownload
{
public:
    HttpDownload();
    ~HttpDownload() override;

    void Download(const QString &url, Completion completion) override;
    void SetLimits(qint64 maxBytes, int totalMs) override;
    void Abort() override;
    bool IsRunning() const override;

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QPointer<QNetworkReply> m_reply;
    qint64 m_maxBytes = 0;
    int m_totalMs = 0;
};

} // namespace lumo
