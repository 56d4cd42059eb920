#pragma once

#include "calc/CheckWorker.h"
#include "gui/ExercisePane.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace lumo {

// The overview's marks of LumoCalc's variants: ✓ when a variant compiles
// and runs, ⚠ with the status line's message otherwise. The compiler's
// verdict comes at once; a variant that compiles is then run in a check
// worker of its own, one after the other in the background, and its mark
// arrives with Marked. A variant changed since it was queued is checked
// again, its old answer dropped.
class VariantMarks : public QObject
{
    Q_OBJECT
public:
    using Mark = ExercisePane::OverviewEntry::Mark;
    struct Verdict
    {
        Mark mark = Mark::None;
        QString reason;
    };

    // framework: the framework script the run needs, asked for on the first
    // run; empty checks with the compiler alone.
    explicit VariantMarks(std::function<QString()> framework, QObject *parent = nullptr);
    ~VariantMarks() override;

    // The mark as far as it is known now; queues the run when it is not
    // (run: false for the shown variant, which the status line runs).
    Verdict Of(const QString &key, const QString &text, const QString &code, bool run = true);
    // The last mark known of the variant, whatever it was given for: the
    // shown variant keeps it while it is typed, until the status line's
    // check answers.
    Verdict Last(const QString &key) const;
    // What the status line found for the shown variant.
    void SetResult(const QString &key, const QString &text, const QString &code, const VariantCheck::Result &result);
    // Drops every mark and the queue (another document).
    void Clear();
    // Variants still waiting for their run.
    int Waiting() const { return int(m_queue.size()) + (m_running.isEmpty() ? 0 : 1); }

    static Verdict FromResult(const VariantCheck::Result &result);

Q_SIGNALS:
    void Marked(const QString &key);

private:
    struct Known
    {
        QString text;
        QString code;
        Verdict verdict;
        bool final = false;
    };
    void runNext();
    void onAnswered(const CheckWorker::Answer &answer);

    std::function<QString()> m_framework;
    std::unique_ptr<CheckWorker> m_worker;
    QHash<QString, Known> m_known;
    QStringList m_queue;
    QString m_running;
    QString m_runningText;
    QString m_runningCode;
};

} // namespace lumo
