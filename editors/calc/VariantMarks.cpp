/*
 * Caches one verdict per variant key and reuses it while text and code are unchanged. Otherwise Of
 * compiles at once and queues a variant that compiles for a background run. runNext hands queued
 * keys, one at a time, to a single worker made on first need. onAnswered keeps the answer only if
 * the variant is unchanged since it was submitted, emits Marked and moves on. SetResult and Clear
 * overwrite or drop the cache from outside.
 */
#include "editors/calc/VariantMarks.h"

#include "calc/VariantCheck.h"

namespace lumo {

VariantMarks::VariantMarks(std::function<QString()> framework, QObject *parent)
    : QObject(parent)
    , m_framework(std::move(framework))
{
}

VariantMarks::~VariantMarks() = default;

VariantMarks::Verdict VariantMarks::FromResult(const VariantCheck::Result &result)
{
    if (result.Empty)
        return {};
    if (result.Ok)
        return {Mark::Ok, {}};
    return {Mark::Warning, result.Message};
}

VariantMarks::Verdict VariantMarks::Of(const QString &key, const QString &text, const QString &code, bool run)
{
    const auto known = m_known.constFind(key);
    if (known != m_known.cend() && known->text == text && known->code == code)
        return known->verdict;
    // The compiler alone answers within the call; only a variant that
    // compiles waits for its run.
    static const VariantCheck compiler{QString()};
    const VariantCheck::Result compiled = compiler.Check(text, code);
    // An empty or failing compile is final; a variant that compiles waits for its run, and its Ok
    // shows as None until then.
    Known entry{text, code, FromResult(compiled), !compiled.Ok || compiled.Empty};
    if (entry.verdict.mark == Mark::Ok)
        entry.verdict.mark = Mark::None;
    m_known.insert(key, entry);
    if (!entry.final && run) {
        // Removing first keeps each key once in the queue and moves a re-queued key to the back.
        m_queue.removeOne(key);
        m_queue.append(key);
        // Starts only when nothing is in flight; otherwise onAnswered takes up the queue.
        if (m_running.isEmpty())
            runNext();
    }
    return entry.verdict;
}

VariantMarks::Verdict VariantMarks::Last(const QString &key) const
{
    return m_known.value(key).verdict;
}

void VariantMarks::SetResult(const QString &key, const QString &text, const QString &code,
                             const VariantCheck::Result &result)
{
    m_known.insert(key, Known{text, code, FromResult(result), true});
    m_queue.removeOne(key);
    Q_EMIT Marked(key);
}

void VariantMarks::Clear()
{
    m_known.clear();
    m_queue.clear();
    if (!m_running.isEmpty() && m_worker)
        m_worker->Cancel();
    m_running.clear();
}

void VariantMarks::runNext()
{
    while (!m_queue.isEmpty()) {
        const QString key = m_queue.takeFirst();
        const auto known = m_known.constFind(key);
        // Skips keys that Clear dropped or that became final meanwhile, for instance through
        // SetResult.
        if (known == m_known.cend() || known->final)
            continue;
        if (!m_worker) {
            m_worker = std::make_unique<CheckWorker>(m_framework ? m_framework() : QString());
            connect(m_worker.get(), &CheckWorker::Answered, this, &VariantMarks::onAnswered);
        }
        m_running = key;
        m_runningText = known->text;
        m_runningCode = known->code;
        CheckWorker::Request request;
        request.text = known->text;
        request.code = known->code;
        m_worker->Submit(request);
        return;
    }
}

void VariantMarks::onAnswered(const CheckWorker::Answer &answer)
{
    // Clears the running key, so Waiting no longer counts it.
    const QString key = std::exchange(m_running, QString());
    auto known = m_known.find(key);
    // An answer for text or code that changed after submission is dropped.
    if (known != m_known.end() && !known->final && known->text == m_runningText && known->code == m_runningCode) {
        known->verdict = answer.aborted ? Verdict{Mark::Warning, *answer.aborted} : FromResult(answer.variant);
        known->final = true;
        Q_EMIT Marked(key);
    }
    runNext();
}

} // namespace lumo
