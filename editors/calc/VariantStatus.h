#pragma once

#include "calc/CheckWorker.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QToolButton;

namespace lumo {

// The line under the code editor that tells the author whether the shown
// variant compiles and runs: after a pause in typing it checks the variant
// and shows one drawn set of its values or the first message; "Neue Werte"
// draws another set. It only reads the editors; the document stays as it is.
// The check runs in the check worker: the window goes on while it runs, and
// an edit drops a check that has not answered yet.
class VariantStatus : public QWidget
{
    Q_OBJECT
public:
    // The variant as the editors show it: text and code with CR LF.
    struct Variant
    {
        QString text;
        QString code;
    };
    using Source = std::function<Variant()>;

    VariantStatus(CheckWorker &worker, Source source, QWidget *parent = nullptr);
    ~VariantStatus() override;

    static constexpr int PauseMs = 500;

    // Starts (again) the pause after which the check runs; a check still
    // running is dropped, it checks what is no longer shown.
    void Schedule();
    // Starts the check at once; the status follows when the worker answers.
    void CheckNow();
    // Waiting for the pause to end or for the worker's answer.
    bool Pending() const { return m_pause.isActive() || m_running; }
    // The worker is checking.
    bool Running() const { return m_running; }

    QString Text() const;
    const std::optional<VariantCheck::Result> &LastResult() const { return m_last; }
    QToolButton *NewValuesButton() const { return cmdNewValues; }

Q_SIGNALS:
    // The code line a message names (from 0), -1 when none.
    void LineMarked(int line);
    // The place of the exercise text a message names (line and column from
    // 0, length in characters); line -1 when none.
    void TextPlaceMarked(int line, int column, int length);
    void Checked();

private:
    void show(const VariantCheck::Result &result);
    void onAnswered(const CheckWorker::Answer &answer);

    CheckWorker &m_worker;
    bool m_running = false;
    Source m_source;
    QTimer m_pause;
    QLabel *lblStatus = nullptr;
    QToolButton *cmdNewValues = nullptr;
    std::optional<VariantCheck::Result> m_last;
};

} // namespace lumo
