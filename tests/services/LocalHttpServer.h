#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

namespace lumo {

// A small HTTP server on 127.0.0.1 for the update check: every GET gets the
// one configured answer, whole, endless or trickling. It runs on the test's
// own event loop.
class LocalHttpServer : public QObject
{
public:
    LocalHttpServer();
    bool Start();
    // Stops listening; later connections are refused.
    void Stop();
    QString BaseAddress() const; // "http://127.0.0.1:<port>/"

    void SetAnswer(int status, QByteArray body);
    // Answers without an end: sends text as fast as the client takes it.
    void SetEndlessAnswer();
    // Answers with a length it never reaches: one byte every interval.
    void SetTrickleAnswer(int intervalMs);
    // Request targets in order, such as "/update/lumo.update?123".
    const QList<QByteArray> &Requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket);

    enum class Mode { Whole, Endless, Trickle };
    Mode m_mode = Mode::Whole;
    int m_intervalMs = 0;

    QTcpServer m_server;
    quint16 m_port = 0;
    int m_status = 200;
    QByteArray m_body;
    QList<QByteArray> m_requests;
};

} // namespace lumo
